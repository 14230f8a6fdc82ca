#pragma once

#include <coroutine>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scheduler.h"

namespace engine {

enum class OperationStatus { InFlight, Succeeded, Failed };

// The shared state of one asynchronous package operation (an asset load, a
// scene load, a package initialisation, a scene unload). The package system
// finishes it at a loop fixed point and resumes the coroutines parked on
// it right there, in the order they parked; nothing is ever resumed from
// inside the call that started the operation.
class OperationState {
public:
    OperationState() = default;
    virtual ~OperationState() = default;
    OperationState(const OperationState&) = delete;
    OperationState& operator=(const OperationState&) = delete;

    OperationStatus Status() const { return m_status; }
    bool IsDone() const { return m_status != OperationStatus::InFlight; }
    // The package's error text of a failed operation (empty otherwise).
    const std::string& Error() const { return m_error; }

    // Ends the operation once and resumes its waiters. Loop fixed points only.
    void Succeed();
    void Fail(std::string error);

    // A parked coroutine whose frame is destroyed first takes its slot back
    // (see OperationAwaiter), so a cancelled task is never resumed.
    std::size_t Park(std::coroutine_handle<> handle, PromiseBase* promise);
    void Unpark(std::size_t slot);

private:
    void ResumeWaiters();

    struct Waiter {
        std::coroutine_handle<> handle;
        PromiseBase* promise = nullptr;
    };
    std::vector<Waiter> m_waiters;
    OperationStatus m_status = OperationStatus::InFlight;
    std::string m_error;
};

// Awaits an operation: continues inline when it is already done, otherwise
// parks until the package system finishes it. A failed operation raises
// AssetError with the package's error text in the awaiter.
class OperationAwaiter {
public:
    explicit OperationAwaiter(std::shared_ptr<OperationState> state) : m_state(std::move(state)) {}
    ~OperationAwaiter();
    OperationAwaiter(const OperationAwaiter&) = delete;
    OperationAwaiter& operator=(const OperationAwaiter&) = delete;

    bool await_ready() const noexcept { return m_state->IsDone(); }
    template <class P> void await_suspend(std::coroutine_handle<P> handle) {
        PromiseBase* promise = nullptr;
        if constexpr (std::is_base_of_v<PromiseBase, P>) {
            promise = &handle.promise();
        }
        m_slot = m_state->Park(handle, promise);
        m_parked = true;
    }
    void await_resume() const;

protected:
    const std::shared_ptr<OperationState>& State() const { return m_state; }

private:
    std::shared_ptr<OperationState> m_state;
    std::size_t m_slot = 0;
    bool m_parked = false;
};

// A copyable view of an operation, awaitable from engine coroutines.
// An empty one (default-constructed) reads as failed.
class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<OperationState> state) : m_state(std::move(state)) {}

    bool IsValid() const { return m_state != nullptr; }
    bool IsDone() const { return !m_state || m_state->IsDone(); }
    OperationStatus Status() const { return m_state ? m_state->Status() : OperationStatus::Failed; }
    const std::string& Error() const;

    OperationAwaiter operator co_await() const;

protected:
    const std::shared_ptr<OperationState>& State() const { return m_state; }

private:
    std::shared_ptr<OperationState> m_state;
};

} // namespace engine
