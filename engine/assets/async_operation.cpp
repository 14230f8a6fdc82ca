/*
 * Ends an operation once and hands control back to the coroutines waiting on it. An
 * OperationAwaiter parks its handle in a slot of the shared state; Succeed or Fail records the
 * outcome and then resumes the slots in order, and await_resume turns a failure into an
 * AssetError.
 */
#include "engine/assets/async_operation.h"

#include <exception>
#include <utility>

#include "engine/assets/asset_error.h"
#include "engine/log.h"

namespace engine {

void OperationState::Succeed() {
    if (IsDone()) {
        return;
    }
    m_status = OperationStatus::Succeeded;
    ResumeWaiters();
}

void OperationState::Fail(std::string error) {
    if (IsDone()) {
        return;
    }
    // Status and text are both set before the waiters run, since await_resume reads them as soon
    // as a coroutine continues.
    m_status = OperationStatus::Failed;
    m_error = std::move(error);
    ResumeWaiters();
}

std::size_t OperationState::Park(std::coroutine_handle<> handle, PromiseBase* promise) {
    m_waiters.push_back({handle, promise});
    return m_waiters.size() - 1;
}

void OperationState::Unpark(std::size_t slot) {
    // An awaiter may be destroyed after ResumeWaiters has cleared the list; its slot is then out
    // of range and nothing happens.
    if (slot < m_waiters.size()) {
        // Emptied rather than erased, because other awaiters hold indices into this vector.
        m_waiters[slot] = {};
    }
}

void OperationState::ResumeWaiters() {
    // Index loop: a resumed coroutine may destroy (unpark) a later waiter.
    // Nobody parks any more once the operation is done.
    for (std::size_t i = 0; i < m_waiters.size(); ++i) {
        // The entry is taken out before resuming, so an awaiter destroyed during the resume finds
        // its own slot already empty.
        Waiter waiter = std::exchange(m_waiters[i], {});
        if (!waiter.handle || (waiter.promise != nullptr && waiter.promise->IsCancelled())) {
            continue;
        }
        try {
            waiter.handle.resume();
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("Unhandled exception while resuming a coroutine: ") + e.what());
        } catch (...) {
            EngineLog::Error("Unhandled exception while resuming a coroutine");
        }
    }
    m_waiters.clear();
}

OperationAwaiter::~OperationAwaiter() {
    if (m_parked) {
        m_state->Unpark(m_slot);
    }
}

void OperationAwaiter::await_resume() const {
    if (m_state->Status() == OperationStatus::Failed) {
        throw AssetError(m_state->Error());
    }
}

const std::string& AsyncOperation::Error() const {
    static const std::string noOperation = "no operation was started";
    return m_state ? m_state->Error() : noOperation;
}

OperationAwaiter AsyncOperation::operator co_await() const {
    if (!m_state) {
        // A state that has already failed makes await_ready true, so awaiting an empty operation
        // throws at once instead of suspending for good.
        auto failed = std::make_shared<OperationState>();
        failed->Fail(Error());
        return OperationAwaiter(std::move(failed));
    }
    return OperationAwaiter(m_state);
}

} // namespace engine
