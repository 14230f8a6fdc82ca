/*
 * Queues callables from any thread under a mutex and runs them in batches on the thread that calls
 * Drain.
 */
#include "engine/dispatcher.h"

#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    if (!m_closed && work) {
        m_queue.push_back(std::move(work));
    }
}

std::size_t MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole queue lets the work run without the lock, so it can call Post without
        // deadlocking.
        batch.swap(m_queue);
    }
    for (auto& work : batch) {
        // Caught per item, so one failure does not stop the rest of the batch.
        try {
            work();
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("Exception in posted main-thread work: ") + e.what());
        } catch (...) {
            EngineLog::Error("Exception in posted main-thread work");
        }
    }
    return batch.size();
}

void MainThreadDispatcher::Close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_queue.clear();
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

} // namespace engine
