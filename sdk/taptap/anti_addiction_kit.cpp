/*
 * Plays back scripted kit results: Init and Startup pick the script entries with their trigger and
 * schedule them on the responder, which later passes them to the callback kept from Init. A
 * generation number ties scheduled results to their set-up. Init and Exit raise it, and a result
 * carrying an older number is dropped when it falls due.
 */
#include "sdk/taptap/anti_addiction_kit.h"

#include <stdexcept>

#include "sdk/taptap/tap_error.h"

namespace sdk::taptap {

AntiAddictionKit::AntiAddictionKit(const AccountScript& script, Responder& responder, CallLog& calls)
    : m_script(script), m_responder(responder), m_calls(calls) {}

void AntiAddictionKit::Init(const AntiAddictionConfig& config, Callback callback) {
    m_calls.Add("AntiAddiction.Init gameId=" + config.gameId +
                " switchAccount=" + (config.switchAccount == SwitchAccountButton::Hidden ? "hidden" : "shown"));
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        m_config = config;
        m_callback = std::move(callback);
        generation = ++m_generation;
    }
    Send(KitTrigger::Init, generation);
}

void AntiAddictionKit::SetGameId(const std::string& gameId) {
    m_calls.Add("AntiAddiction.SetGameId " + gameId);
    std::lock_guard lock(m_mutex);
    if (m_config) {
        m_config->gameId = gameId;
    }
}

void AntiAddictionKit::Startup(const std::string& openId, TapUserFlag isTapUser) {
    m_calls.Add("AntiAddiction.Startup " + openId + " tapUser=" + (isTapUser == TapUserFlag::Yes ? "true" : "false"));
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_config) {
            throw std::logic_error("anti-addiction kit is not set up");
        }
        generation = m_generation;
    }
    // Thrown to the caller before Send, so a start that fails schedules no results.
    if (m_script.startup == StartupOutcome::Error) {
        throw TapError(-1, m_script.startupError);
    }
    Send(KitTrigger::Startup, generation);
}

void AntiAddictionKit::Exit() {
    m_calls.Add("AntiAddiction.Exit");
    std::lock_guard lock(m_mutex);
    // The configuration and callback stay, so a later Startup works without a new Init and sends
    // under the new number.
    ++m_generation;
}

std::optional<AntiAddictionConfig> AntiAddictionKit::Config() const {
    std::lock_guard lock(m_mutex);
    return m_config;
}

void AntiAddictionKit::Send(KitTrigger trigger, std::uint64_t generation) {
    for (const KitAnswer& answer : m_script.kit) {
        if (answer.after != trigger) {
            continue;
        }
        m_responder.After(answer.delay, [this, answer, generation] {
            Callback callback;
            {
                std::lock_guard lock(m_mutex);
                // After a first Init the number is 1; Exit makes it 2, so a result sent with 1
                // ends here.
                if (generation != m_generation) {
                    return;
                }
                // Copied under the lock but called outside it, because the callback may call Init
                // or Exit, which lock the same mutex.
                callback = m_callback;
            }
            if (callback) {
                callback(KitResult{answer.code, answer.message, m_responder.Clock().Now()});
            }
        });
    }
}

} // namespace sdk::taptap
