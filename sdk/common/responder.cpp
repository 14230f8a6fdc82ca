/*
 * Keeps delayed callbacks in a map ordered by due time and runs them one at a time, on a worker
 * thread or inside RunDue. After adds entries, TakeDue removes the earliest one once it is due,
 * and RunAnswer calls it with the mutex released, so that an answer can schedule more. One
 * condition variable wakes both the worker and WaitIdle.
 */
#include "sdk/common/responder.h"

#include <exception>
#include <string>

#include "engine/log.h"

namespace sdk {
namespace {

// An answer that throws must not take the worker (or a test) down with it:
// a remote service's failure reaches the game as an answer, never as a throw
// on the service's own thread.
void RunAnswer(const std::function<void()>& answer) {
    try {
        answer();
    } catch (const std::exception& e) {
        engine::EngineLog::Error(std::string("SDK stand-in: an answer failed: ") + e.what());
    } catch (...) {
        engine::EngineLog::Error("SDK stand-in: an answer failed");
    }
}

} // namespace

Responder::Responder(Delivery delivery, std::shared_ptr<SteadyClock> clock)
    : m_delivery(delivery), m_clock(clock ? std::move(clock) : SystemSteadyClock::Shared()) {
    // Started in the body, once the mutex, map and flags that the thread reads are constructed.
    if (m_delivery == Delivery::WorkerThread) {
        m_worker = std::thread([this] { WorkerLoop(); });
    }
}

Responder::~Responder() {
    Stop();
}

void Responder::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_pending.clear();
    }
    m_changed.notify_all();
    // Not joinable with synchronous delivery or after an earlier Stop, so the destructor may call
    // Stop again.
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void Responder::After(Duration delay, std::function<void()> answer) {
    if (!answer) {
        return;
    }
    const TimePoint due = m_clock->Now() + (delay > Duration::zero() ? delay : Duration::zero());
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        // The sequence number keeps keys unique: two answers due at the same instant get (t, 0)
        // and (t, 1), where equal keys would make emplace drop the second.
        m_pending.emplace(Key{due, m_nextSequence++}, std::move(answer));
    }
    m_changed.notify_all();
}

std::function<void()> Responder::TakeDue() {
    if (m_pending.empty() || m_pending.begin()->first.first > m_clock->Now()) {
        return {};
    }
    auto first = m_pending.begin();
    std::function<void()> answer = std::move(first->second);
    m_pending.erase(first);
    return answer;
}

std::size_t Responder::RunDue() {
    if (m_delivery != Delivery::Synchronous) {
        return 0;
    }
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> answer;
        {
            std::lock_guard lock(m_mutex);
            answer = TakeDue();
        }
        if (!answer) {
            return ran;
        }
        RunAnswer(answer);
        ++ran;
    }
}

void Responder::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_pending.empty()) {
            m_changed.wait(lock);
            continue;
        }
        std::function<void()> answer = TakeDue();
        if (!answer) {
            // Waits out the delay as measured now; a new earlier answer or a
            // stop wakes it sooner.
            m_changed.wait_for(lock, m_pending.begin()->first.first - m_clock->Now());
            continue;
        }
        // Set before the unlock; otherwise WaitIdle could see an empty map while the answer still
        // runs.
        m_running = true;
        lock.unlock();
        RunAnswer(answer);
        // Destroys the captures while the lock is free, as their destructors may call back into
        // the responder, and before WaitIdle can return.
        answer = nullptr;
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

void Responder::WaitIdle() {
    if (m_delivery != Delivery::WorkerThread) {
        return;
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopping || (m_pending.empty() && !m_running); });
}

std::size_t Responder::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

} // namespace sdk
