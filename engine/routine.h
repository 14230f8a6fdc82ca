#pragma once

#include <coroutine>
#include <exception>
#include <string>
#include <utility>

#include "engine/scheduler.h"
#include "engine/task.h"

namespace engine {

class Routine;

namespace detail {

class RoutinePromise final : public PromiseBase {
public:
    Routine get_return_object() noexcept;
    // Runs at once up to its first wait, like any timed loop start.
    std::suspend_never initial_suspend() noexcept { return {}; }
    // Kept until its owner frees it; the owner prunes finished routines.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    bool IsCancelled() const override { return m_cancelled; }

    bool m_cancelled = false;
    std::string m_ownerName;
};

} // namespace detail

// A timed loop that runs on a behaviour (SceneBehaviour::StartRoutine). It
// waits with Delay/NextUpdate/EndOfFrame or awaits a Task; it stops when the
// behaviour stops it or is destroyed. An exception ends the routine and is
// logged with the owner's name.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsDone() const { return !m_handle || m_handle.done(); }
    // Never resumed again; the frame stays until Reset so a routine may stop
    // itself from inside its own body.
    void Cancel() {
        if (m_handle) {
            m_handle.promise().m_cancelled = true;
        }
    }
    void SetOwnerName(std::string name) {
        if (m_handle) {
            m_handle.promise().m_ownerName = std::move(name);
        }
    }
    void Reset() {
        if (m_handle) {
            std::exchange(m_handle, {}).destroy();
        }
    }

private:
    Handle m_handle;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine{std::coroutine_handle<RoutinePromise>::from_promise(*this)};
}

} // namespace engine
