#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// The way back onto the main loop: any thread may Post a callable; the loop
// runs posted work at its PostedWork phase, in posting order. Work posted while
// the queue drains runs in the next frame. After Close, posts are dropped,
// so a worker that outlives the loop does no harm.
class MainThreadDispatcher {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call; exceptions are logged.
    std::size_t Drain();
    void Close();
    std::size_t PendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    bool m_closed = false;
};

} // namespace engine
