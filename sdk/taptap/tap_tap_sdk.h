#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/common/call_log.h"
#include "sdk/common/profile.h"
#include "sdk/common/responder.h"
#include "sdk/taptap/anti_addiction_kit.h"
#include "sdk/taptap/tap_tap_account.h"

namespace sdk::taptap {

// The stand-in of the TapTap SDK: the account service and its
// anti-addiction kit, answering as the script says, after delays on its
// clock, on a thread of its own (or, for tests, on the thread that calls
// RunDue). It records every call it receives.
//
// The game reaches it through Current(); tests and the launcher put their
// own in place with SetCurrent.
class TapTapSdk {
public:
    explicit TapTapSdk(AccountScript script, Delivery delivery = Delivery::WorkerThread,
                       std::shared_ptr<SteadyClock> clock = nullptr);
    ~TapTapSdk();
    TapTapSdk(const TapTapSdk&) = delete;
    TapTapSdk& operator=(const TapTapSdk&) = delete;

    // The process's SDK; made on first use from the active profile, with a
    // worker thread.
    static std::shared_ptr<TapTapSdk> Current();
    // Null drops the current one, so the next use makes a new one.
    static void SetCurrent(std::shared_ptr<TapTapSdk> sdk);

    TapTapAccount& Account() { return m_account; }
    AntiAddictionKit& Kit() { return m_kit; }

    std::vector<std::string> Calls() const { return m_calls.Lines(); }
    void ClearCalls() { m_calls.Clear(); }
    const AccountScript& Script() const { return m_script; }

    // See Responder.
    std::size_t RunDue() { return m_responder->RunDue(); }
    void WaitIdle() { m_responder->WaitIdle(); }
    std::size_t PendingCount() const { return m_responder->PendingCount(); }
    const SteadyClock& Clock() const { return m_responder->Clock(); }

private:
    const AccountScript m_script;
    // Made first and stopped first, so that no answer outlives the members it uses.
    std::unique_ptr<Responder> m_responder;
    CallLog m_calls;
    TapTapAccount m_account;
    AntiAddictionKit m_kit;
};

} // namespace sdk::taptap
