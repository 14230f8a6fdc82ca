#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/common/call_log.h"
#include "sdk/common/profile.h"
#include "sdk/common/responder.h"

namespace sdk::taptap {

enum class SwitchAccountButton { Hidden, Shown };
enum class TapUserFlag { No, Yes };

struct AntiAddictionConfig {
    std::string gameId;
    SwitchAccountButton switchAccount = SwitchAccountButton::Shown;
};

// One result of the kit: its code (500 signed in, 1050 time limit, 1000
// exited, 1001 switch account, 1030 period restriction, 9002 real-name
// stop, ...) and its message, which the kit may leave out.
struct KitResult {
    int code = 0;
    std::optional<std::string> message;
    TimePoint arrival{};
};

// The anti-addiction kit of the stand-in TapTap SDK. Results reach the
// callback given to Init on the responder's thread, when the script says:
// after set-up, or after each start-up. Exit, or a new Init, drops the
// results still on their way. Any thread.
class AntiAddictionKit {
public:
    using Callback = std::function<void(const KitResult&)>;

    AntiAddictionKit(const AccountScript& script, Responder& responder, CallLog& calls);

    void Init(const AntiAddictionConfig& config, Callback callback);
    // The game id of the current configuration.
    void SetGameId(const std::string& gameId);
    // Starts the check for a player; TapError when the script makes the
    // start fail, std::logic_error before Init.
    void Startup(const std::string& openId, TapUserFlag isTapUser);
    void Exit();

    std::optional<AntiAddictionConfig> Config() const;

private:
    void Send(KitTrigger trigger, std::uint64_t generation);

    const AccountScript& m_script;
    Responder& m_responder;
    CallLog& m_calls;
    mutable std::mutex m_mutex;
    std::optional<AntiAddictionConfig> m_config;
    Callback m_callback;
    std::uint64_t m_generation = 0;
};

} // namespace sdk::taptap
