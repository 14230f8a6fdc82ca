#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/common/call_log.h"
#include "sdk/common/profile.h"
#include "sdk/common/responder.h"
#include "sdk/taptap/account_types.h"
#include "sdk/taptap/tap_answer.h"

namespace sdk::taptap {

// The account service of the stand-in TapTap SDK: set-up, the user kept
// signed in on the device, sign-in, the profile, sign-out. Every request
// answers through its reply after the script's delay, on the responder's
// thread; before Init every request fails. A fresh sign-in keeps the user
// signed in until Logout. Any thread.
class TapTapAccount {
public:
    TapTapAccount(const AccountScript& script, Responder& responder, CallLog& calls);

    void Init(const TapConfig& config);
    // The user already signed in, or nothing.
    void GetCurrentUser(std::function<void(Answer<std::optional<TapUser>>)> reply);
    void Login(std::vector<std::string> permissions, std::function<void(Answer<TapUser>)> reply);
    void FetchProfile(std::function<void(Answer<TapProfile>)> reply);
    // Signs out after the delay; nothing answers.
    void Logout();

    std::optional<TapConfig> Config() const;
    bool IsSignedIn() const;

private:
    template <class T> void Send(std::function<void(Answer<T>)> reply, Answer<T> answer);
    std::optional<Failure> NotSetUp() const;

    const AccountScript& m_script;
    Responder& m_responder;
    CallLog& m_calls;
    mutable std::mutex m_mutex;
    std::optional<TapConfig> m_config;
    std::optional<TapUser> m_user;
};

} // namespace sdk::taptap
