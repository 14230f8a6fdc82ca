#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "sdk/common/steady_clock.h"

namespace sdk {

// Where a stand-in's answers run.
enum class Delivery {
    // On a thread of the stand-in's own, once their delay has passed on its
    // clock, as a remote service's callbacks would arrive.
    WorkerThread,
    // On the thread that calls RunDue, once due on the clock: tests drive
    // the answers step by step with a ManualClock, without threads.
    Synchronous,
};

// The answering machinery of an SDK stand-in: answers are scheduled with a
// delay and run in the order they fall due (ties in scheduling order), one
// at a time. An answer may schedule further answers. Destroying the
// responder stops its thread and drops what is still pending. Any thread
// may schedule.
class Responder {
public:
    Responder(Delivery delivery, std::shared_ptr<SteadyClock> clock);
    ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    void After(Duration delay, std::function<void()> answer);
    // Drops what is pending, waits for a running answer to end and stops the
    // thread; later answers are refused. The owner calls it before it takes
    // apart what the answers use. Not from an answer.
    void Stop();

    // Synchronous delivery: runs every answer due by now, the ones they
    // schedule included when due as well; returns how many ran. Nothing
    // with a worker thread.
    std::size_t RunDue();
    // Worker thread: blocks until nothing is pending or running (tests that
    // answer with no delay use it as a join). Returns at once otherwise.
    void WaitIdle();

    std::size_t PendingCount() const;
    Delivery GetDelivery() const { return m_delivery; }
    const SteadyClock& Clock() const { return *m_clock; }
    std::shared_ptr<SteadyClock> SharedClock() const { return m_clock; }

private:
    using Key = std::pair<TimePoint, std::uint64_t>;

    void WorkerLoop();
    // Takes the earliest answer when it is due; the lock is held.
    std::function<void()> TakeDue();

    const Delivery m_delivery;
    const std::shared_ptr<SteadyClock> m_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<Key, std::function<void()>> m_pending;
    std::uint64_t m_nextSequence = 0;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace sdk
