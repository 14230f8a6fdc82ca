/*
 * Answers account requests from a script. GetCurrentUser, Login and FetchProfile settle their
 * outcome when called and hand it to the responder, which delivers it after the script's delay.
 * The configuration and the signed-in user are shared between callers and the responder's thread
 * under one mutex, which is not held while a reply runs. Init comes first: without it NotSetUp
 * turns these three requests into failures.
 */
#include "sdk/taptap/tap_tap_account.h"

namespace sdk::taptap {
namespace {

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        // The comma depends on the text so far, not on the position: "a", "b" gives "a,b", while
        // "", "a" gives just "a".
        text += (text.empty() ? "" : ",") + item;
    }
    return text;
}

} // namespace

TapTapAccount::TapTapAccount(const AccountScript& script, Responder& responder, CallLog& calls)
    : m_script(script), m_responder(responder), m_calls(calls) {
    if (m_script.storedUser == StoredUserOutcome::Present) {
        m_user = TapUser{m_script.openId};
    }
}

// The arrival time is taken when the lambda runs, not when the request was made. The lambda is
// mutable because it moves the answer out, which works as the responder runs it once.
template <class T> void TapTapAccount::Send(std::function<void(Answer<T>)> reply, Answer<T> answer) {
    if (!reply) {
        return;
    }
    m_responder.After(m_script.delay, [this, reply = std::move(reply), answer = std::move(answer)]() mutable {
        answer.arrival = m_responder.Clock().Now();
        reply(std::move(answer));
    });
}

std::optional<Failure> TapTapAccount::NotSetUp() const {
    std::lock_guard lock(m_mutex);
    if (m_config) {
        return std::nullopt;
    }
    return Failure{FailureKind::Other, 0, "TapTap SDK is not initialised"};
}

void TapTapAccount::Init(const TapConfig& config) {
    m_calls.Add("Init clientId=" + config.clientId + " serverUrl=" + config.serverUrl +
                " region=" + RegionName(config.region));
    std::lock_guard lock(m_mutex);
    m_config = config;
}

void TapTapAccount::GetCurrentUser(std::function<void(Answer<std::optional<TapUser>>)> reply) {
    m_calls.Add("GetCurrentUser");
    Answer<std::optional<TapUser>> answer;
    answer.failure = NotSetUp();
    if (answer.Ok() && m_script.storedUser == StoredUserOutcome::Error) {
        answer.failure = Failure{FailureKind::Other, 0, m_script.storedUserError};
    }
    if (answer.Ok()) {
        std::lock_guard lock(m_mutex);
        // A snapshot at the time of the call: a Login whose answer is still on its way does not
        // show in it.
        answer.value = m_user;
    }
    Send(std::move(reply), std::move(answer));
}

void TapTapAccount::Login(std::vector<std::string> permissions, std::function<void(Answer<TapUser>)> reply) {
    m_calls.Add("Login " + Joined(permissions));
    Answer<TapUser> answer;
    answer.failure = NotSetUp();
    if (answer.Ok()) {
        switch (m_script.login) {
        case LoginOutcome::Success:
            answer.value = TapUser{m_script.openId};
            break;
        case LoginOutcome::SdkError:
            answer.failure = Failure{FailureKind::Sdk, m_script.loginCode, m_script.loginMessage};
            break;
        case LoginOutcome::OtherError:
            answer.failure = Failure{FailureKind::Other, 0, m_script.loginMessage};
            break;
        }
    }
    if (!reply) {
        return;
    }
    // The user counts as signed in from the moment the answer arrives.
    m_responder.After(m_script.delay, [this, reply = std::move(reply), answer = std::move(answer)]() mutable {
        // The user is stored before the reply runs, so a reply that calls FetchProfile finds it.
        // The lock ends first, since that call takes it again.
        if (answer.Ok()) {
            std::lock_guard lock(m_mutex);
            m_user = answer.value;
        }
        answer.arrival = m_responder.Clock().Now();
        reply(std::move(answer));
    });
}

void TapTapAccount::FetchProfile(std::function<void(Answer<TapProfile>)> reply) {
    m_calls.Add("FetchProfile");
    Answer<TapProfile> answer;
    answer.failure = NotSetUp();
    // Checked at the call, not at delivery, so a profile requested while Login is still pending
    // fails.
    if (answer.Ok() && !IsSignedIn()) {
        answer.failure = Failure{FailureKind::Other, 0, "no user is signed in"};
    }
    if (answer.Ok()) {
        switch (m_script.profile) {
        case ProfileOutcome::Ok:
            answer.value = TapProfile{m_script.openId, "xiuxian player"};
            break;
        // Still a success, with Ok() true, although the id is empty.
        case ProfileOutcome::EmptyOpenId:
            answer.value = TapProfile{"", "xiuxian player"};
            break;
        case ProfileOutcome::Error:
            answer.failure = Failure{FailureKind::Other, 0, m_script.profileError};
            break;
        }
    }
    Send(std::move(reply), std::move(answer));
}

void TapTapAccount::Logout() {
    m_calls.Add("Logout");
    // Login uses the same delay, so the two take effect in call order: Login followed by Logout
    // ends signed out.
    m_responder.After(m_script.delay, [this] {
        std::lock_guard lock(m_mutex);
        m_user.reset();
    });
}

std::optional<TapConfig> TapTapAccount::Config() const {
    std::lock_guard lock(m_mutex);
    return m_config;
}

bool TapTapAccount::IsSignedIn() const {
    std::lock_guard lock(m_mutex);
    return m_user.has_value();
}

} // namespace sdk::taptap
