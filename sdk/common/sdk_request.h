#pragma once

#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/dispatcher.h"
#include "engine/runtime.h"

namespace sdk {

// One SDK call awaited from an engine coroutine (engine::Task):
//
//     Answer<TapProfile> profile = co_await SdkRequest<Answer<TapProfile>>(
//         [&](auto reply) { account.FetchProfile(std::move(reply)); });
//
// The call starts when the coroutine suspends. The SDK may reply on any
// thread, or inside the call itself; the reply is posted to the main-thread
// dispatcher (taken when the coroutine suspends, so on the main thread), and
// the coroutine resumes there, at the loop's dispatcher step, never on the
// SDK's thread nor inside the call that started the request. Only the first
// reply counts. A coroutine destroyed while it waits is not resumed: its
// late reply is dropped, as is every reply after the loop shut down. A call
// that throws raises its error from the co_await.
//
// T is a plain value (codes, messages, times) copied across threads.
template <class T> class [[nodiscard]] SdkRequest {
public:
    using Reply = std::function<void(T)>;
    using Start = std::function<void(Reply)>;

    explicit SdkRequest(Start start) : m_start(std::move(start)) {}
    SdkRequest(const SdkRequest&) = delete;
    SdkRequest& operator=(const SdkRequest&) = delete;
    ~SdkRequest() {
        if (m_state) {
            m_state->waiting = {};
        }
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> awaiting) {
        m_state = std::make_shared<State>();
        m_state->waiting = awaiting;
        std::shared_ptr<engine::MainThreadDispatcher> dispatcher = engine::Runtime::Current().SharedDispatcher();
        auto answered = std::make_shared<std::atomic<bool>>(false);
        m_start([dispatcher, answered, state = m_state](T value) {
            if (answered->exchange(true)) {
                return;
            }
            dispatcher->Post([state, value = std::move(value)]() mutable {
                // Main thread from here on: the state is only touched there.
                if (!state->waiting) {
                    return;
                }
                state->value.emplace(std::move(value));
                std::exchange(state->waiting, {}).resume();
            });
        });
    }

    T await_resume() { return std::move(*m_state->value); }

private:
    struct State {
        std::coroutine_handle<> waiting;
        std::optional<T> value;
    };

    Start m_start;
    std::shared_ptr<State> m_state;
};

} // namespace sdk
