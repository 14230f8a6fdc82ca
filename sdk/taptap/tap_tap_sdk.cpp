/*
 * Joins a script, a responder, the account service and the kit into one object, and keeps the
 * process-wide instance behind a mutex. Current makes that instance when there is none, and
 * SetCurrent swaps it.
 */
#include "sdk/taptap/tap_tap_sdk.h"

#include <mutex>
#include <utility>

#include "sdk/common/profiles.h"

namespace sdk::taptap {
namespace {

std::mutex g_currentMutex;
std::shared_ptr<TapTapSdk> g_current;

} // namespace

TapTapSdk::TapTapSdk(AccountScript script, Delivery delivery, std::shared_ptr<SteadyClock> clock)
    : m_script(std::move(script)), m_responder(std::make_unique<Responder>(delivery, std::move(clock))),
      m_account(m_script, *m_responder, m_calls), m_kit(m_script, *m_responder, m_calls) {}

TapTapSdk::~TapTapSdk() {
    // Members are destroyed in reverse order, kit and account before the responder, so the answers
    // that use them must end here.
    m_responder->Stop();
}

std::shared_ptr<TapTapSdk> TapTapSdk::Current() {
    std::lock_guard lock(g_currentMutex);
    if (!g_current) {
        g_current = std::make_shared<TapTapSdk>(Profiles::Active().account);
    }
    return g_current;
}

void TapTapSdk::SetCurrent(std::shared_ptr<TapTapSdk> sdk) {
    std::shared_ptr<TapTapSdk> previous;
    {
        std::lock_guard lock(g_currentMutex);
        previous = std::exchange(g_current, std::move(sdk));
    }
    // Destroyed outside the lock: its worker may be finishing an answer.
}

} // namespace sdk::taptap
