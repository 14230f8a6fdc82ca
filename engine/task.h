#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/log.h"
#include "engine/scheduler.h"

namespace engine {

template <class T> class Task;

namespace detail {

void ReportUnhandled(const std::exception_ptr& error);

class TaskPromiseBase : public PromiseBase {
public:
    // Eager: a call runs the body up to its first unfinished wait.
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            TaskPromiseBase& promise = handle.promise();
            if (promise.m_continuation) {
                // A stopped timed loop waiting on this task stays where it
                // is until its owner frees it; it never runs again.
                if (promise.m_continuationPromise != nullptr && promise.m_continuationPromise->IsCancelled()) {
                    return std::noop_coroutine();
                }
                return promise.m_continuation;
            }
            if (promise.m_detached) {
                if (HasCurrentScheduler()) {
                    CurrentScheduler().ReleaseDetached(handle);
                }
                handle.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { m_error = std::current_exception(); }

    ~TaskPromiseBase() override {
        // An error nobody awaited is reported rather than lost.
        if (m_error && !m_observed) {
            ReportUnhandled(m_error);
        }
    }

    std::coroutine_handle<> m_continuation;
    // The awaiting engine coroutine's promise, when it is one.
    PromiseBase* m_continuationPromise = nullptr;
    std::exception_ptr m_error;
    bool m_detached = false;
    bool m_observed = false;
};

template <class T> class TaskPromise final : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <class U> void return_value(U&& value) { m_value.emplace(std::forward<U>(value)); }
    T TakeResult() {
        m_observed = true;
        if (m_error) {
            std::rethrow_exception(m_error);
        }
        return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
};

template <> class TaskPromise<void> final : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() {
        m_observed = true;
        if (m_error) {
            std::rethrow_exception(m_error);
        }
    }
};

} // namespace detail

// An asynchronous step of game code, resumed only on the main loop.
//
// Started eagerly: calling a Task function runs its body up to the first
// wait that is not yet finished and returns there, as the game's enter and
// leave steps require (the next scene starts loading while the previous one
// still unloads). Awaiting a finished task continues inline; its result or
// exception reaches the awaiter. The Task owns its frame: destroying an
// unfinished Task cancels it (and the tasks it awaits). `Forget()` hands the
// frame to the loop instead; an exception escaping it is logged as unhandled.
template <class T = void> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : m_handle(handle) {}
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    bool IsDone() const { return !m_handle || m_handle.done(); }

    // Result of a finished task (rethrows its exception).
    T Result() { return m_handle.promise().TakeResult(); }

    // Runs on unawaited; an escaped exception is reported as unhandled.
    void Forget() {
        if (!m_handle) {
            return;
        }
        Handle handle = std::exchange(m_handle, {});
        if (handle.done()) {
            handle.destroy();
            return;
        }
        handle.promise().m_detached = true;
        if (HasCurrentScheduler()) {
            CurrentScheduler().AdoptDetached(handle);
        }
    }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        template <class P> void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            handle.promise().m_continuation = awaiting;
            if constexpr (std::is_base_of_v<PromiseBase, P>) {
                handle.promise().m_continuationPromise = &awaiting.promise();
            }
        }
        T await_resume() { return handle.promise().TakeResult(); }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{m_handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{m_handle}; }

private:
    void Destroy() {
        if (m_handle) {
            std::exchange(m_handle, {}).destroy();
        }
    }

    Handle m_handle;
};

namespace detail {
template <class T> Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>{std::coroutine_handle<TaskPromise<T>>::from_promise(*this)};
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>{std::coroutine_handle<TaskPromise<void>>::from_promise(*this)};
}
} // namespace detail

// Waits of the main loop, for tasks and routines alike.
struct SchedulerWait {
    WaitKind kind;
    double seconds = 0;

    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> handle) {
        static_assert(std::is_base_of_v<PromiseBase, P>, "engine waits are for engine coroutines");
        CurrentScheduler().Park(kind, &handle.promise(), handle, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after `seconds` of scaled game time (never before the next frame).
inline SchedulerWait Delay(double seconds) {
    return {WaitKind::ScaledDelay, seconds};
}
// Resumes after `seconds` of real time, whatever the time scale.
inline SchedulerWait DelayUnscaled(double seconds) {
    return {WaitKind::UnscaledDelay, seconds};
}
// Resumes at the next frame's UpdateWaits phase.
inline SchedulerWait NextUpdate() {
    return {WaitKind::NextUpdate, 0};
}
// Resumes after this frame has been drawn.
inline SchedulerWait EndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}

} // namespace engine
