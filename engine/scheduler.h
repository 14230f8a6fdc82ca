#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler;
class Time;

// Shared part of every coroutine promise of the engine (tasks and routines):
// it knows whether the coroutine is parked in the scheduler, so a frame that
// is destroyed while waiting takes its entry with it.
class PromiseBase {
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    virtual ~PromiseBase();

    // A cancelled coroutine is never resumed again.
    virtual bool IsCancelled() const { return false; }

private:
    friend class Scheduler;
    Scheduler* m_waitingIn = nullptr;
};

enum class WaitKind { NextUpdate, ScaledDelay, UnscaledDelay, EndOfFrame };

// Parks coroutines and resumes them at the main loop's fixed points: the
// update waits and delays after the behaviours' update, the end-of-frame
// waits after drawing. A wait registered during frame N never resumes in
// frame N (except an end-of-frame wait registered before that step).
// Main thread only.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Whether a delay due at `due` has come at `now`. Within a nanosecond
    // counts: a clock summed from frame times drifts by rounding, and a
    // wait of 60 frames must not take 61.
    static bool IsDue(double due, double now) { return due <= now + 1e-9; }

    void Park(WaitKind kind, PromiseBase* promise, std::coroutine_handle<> handle, double seconds = 0);
    void Unpark(PromiseBase* promise);

    // The loop calls these in frame order: BeginFrame once the clock has
    // advanced, then the two resume steps.
    void BeginFrame(const Time& time);
    void ResumeUpdateWaits(const Time& time);
    void ResumeEndOfFrameWaits(const Time& time);

    // Frames of fire-and-forget tasks, destroyed at shutdown if unfinished.
    void AdoptDetached(std::coroutine_handle<> handle);
    void ReleaseDetached(std::coroutine_handle<> handle);
    void DestroyDetached();

    std::size_t WaitingCount() const;

private:
    struct Wait {
        PromiseBase* promise = nullptr;
        std::coroutine_handle<> handle;
        double due = 0;
        std::int64_t frame = 0;
        bool unscaled = false;
    };

    void ResumeList(std::vector<Wait>& list, const Time& time, bool checkDue);
    static void Resume(std::coroutine_handle<> handle);

    std::vector<Wait> m_update;
    std::vector<Wait> m_delays;
    std::vector<Wait> m_endOfFrame;
    std::unordered_set<void*> m_detached;
    bool m_endOfFrameRunning = false;
    std::int64_t m_currentFrame = 0;
    double m_scaledNow = 0;
    double m_unscaledNow = 0;
};

} // namespace engine

namespace engine {

// The scheduler of the running loop; a fault (assert) when no loop exists.
Scheduler& CurrentScheduler();
bool HasCurrentScheduler();

} // namespace engine
