/*
 * Runs the sign-in as a chain: stored user, interactive login if there is none, profile, then the
 * start of the anti-addiction check with the profile's open id. Init must come first, since it
 * loads the shared settings and registers the callback through which the check's result arrives.
 * That result is separate from LoginAsync's: the returned profile says that the check was started,
 * not that it let the player in. Failures on the way are turned into events by FailSignIn or
 * OnSignInError, and the caller gets an empty optional.
 */
#include "platform_services/account/tap_tap_login_helper.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/runtime.h"
#include "engine/settings/settings_error.h"
#include "framework/event_component.h"
#include "framework/game_entry.h"
#include "framework/log.h"
#include "platform_services/account/anti_addiction_failed_args.h"
#include "platform_services/account/anti_addiction_success_args.h"
#include "platform_services/account/tap_tap_login_cancel_args.h"
#include "platform_services/account/tap_tap_login_failed_args.h"
#include "platform_services/account/tap_tap_login_success_args.h"
#include "sdk/common/sdk_request.h"
#include "sdk/taptap/tap_error.h"
#include "sdk/taptap/tap_tap_sdk.h"

using sdk::SdkRequest;
using sdk::taptap::Answer;
using sdk::taptap::Failure;
using sdk::taptap::FailureKind;
using sdk::taptap::TapProfile;
using sdk::taptap::TapTapSdk;
using sdk::taptap::TapUser;

namespace {

constexpr int CancelledCode = 80081;

// Looks the event component up on each call. If there is none, the event is logged as
// undeliverable and dropped, and the caller carries on as if it had been fired.
template <class T> void FireNow() {
    auto* events = TamsuFramework::Runtime::GameEntry::GetComponent<TamsuFramework::Runtime::EventComponent>();
    if (events == nullptr) {
        Log::Error("Event component is invalid.");
        return;
    }
    events->FireNow(nullptr, T::Create());
}

} // namespace

// The settings go first because both later steps dereference _setting without checking it.
void TapTapLoginHelper::Init() {
    LoadSettingData();
    InitAntiAddiction();
    InitTapTapLogin();
}

// Loads on first use, so it also works before Init, but can then raise the same settings errors.
const TapTapSettings& TapTapLoginHelper::Setting() {
    if (!_setting) {
        LoadSettingData();
    }
    return *_setting;
}

// Overwrites the stored settings on every call. An absent asset leaves _setting empty, so the next
// Setting() tries the load again.
void TapTapLoginHelper::LoadSettingData() {
    _setting = TapTapSettings::Load();
    if (!_setting) {
        throw engine::SettingsAssetMissing(
            std::string(TapTapSettings::AssetName),
            "未正确加载到TapTapSettings, 请在Resources文件夹下创建TapTapSettings并配置正确的参数!");
    }
    Log::Info("TapTapSettings加载成功!");
}

void TapTapLoginHelper::InitAntiAddiction() {
    sdk::taptap::AntiAddictionKit& kit = TapTapSdk::Current()->Kit();
    // Taken here, on the main thread: the kit answers on a thread of its own.
    std::shared_ptr<engine::MainThreadDispatcher> dispatcher = engine::Runtime::Current().SharedDispatcher();
    // The callback owns a share of the dispatcher, which keeps it alive for as long as the kit
    // holds the callback.
    kit.Init({_setting->ClientID, sdk::taptap::SwitchAccountButton::Hidden}, [dispatcher](
                                                                                 const sdk::taptap::KitResult& result) {
        // The code and message are copied into the posted closure, because it runs later and must
        // not refer to `result`.
        dispatcher->Post([code = result.code, message = result.message] { OnAntiAddictionResult(code, message); });
    });
    kit.SetGameId(_setting->ClientID);
}

void TapTapLoginHelper::InitTapTapLogin() {
    TapTapSdk::Current()->Account().Init(
        {_setting->ClientID, _setting->ClientToken, _setting->ServerURL, sdk::taptap::Region::CN});
}

void TapTapLoginHelper::OnAntiAddictionResult(int code, const std::optional<std::string>& message) {
    Log::Info(fmt::format("code: {0} error Message: {1}", code, message.value_or("")));
    // 500 is the kit's signed-in, 1050 its play-time limit: both let the
    // player in. Every other result (exited, switch account, period
    // restriction, real-name stop, ...) keeps the player out.
    if (code == 1050 || code == 500) {
        FireNow<AntiAddictionSuccessArgs>();
    } else {
        FireNow<AntiAddictionFailedArgs>();
    }
}

void TapTapLoginHelper::FailSignIn(const std::string& message) {
    Log::Error("登录失败:" + message);
    FireNow<TapTapLoginFailedArgs>();
}

// An SDK failure with code 80081 fires the cancel event and returns, so the failed event does not
// follow. An SDK failure with another code logs that code and then fires the failed event, while
// any other kind goes straight to FailSignIn.
void TapTapLoginHelper::OnSignInError(const Failure& failure) {
    if (failure.kind == FailureKind::Sdk) {
        Log::Error(fmt::format("encounter exception:{0} message:{1}", failure.code, failure.message));
        if (failure.code == CancelledCode) {
            Log::Error("登录取消");
            FireNow<TapTapLoginCancelArgs>();
            return;
        }
    }
    FailSignIn(failure.message);
}

engine::Task<std::optional<TapProfile>> TapTapLoginHelper::LoginAsync() {
    // Held for the whole sign-in, so the service outlives its answers.
    const std::shared_ptr<TapTapSdk> service = TapTapSdk::Current();
    sdk::taptap::TapTapAccount& account = service->Account();

    const Answer<std::optional<TapUser>> current = co_await SdkRequest<Answer<std::optional<TapUser>>>(
        [&account](auto reply) { account.GetCurrentUser(std::move(reply)); });
    if (!current.Ok()) {
        FailSignIn(current.failure->message);
        co_return std::nullopt;
    }

    // A stored user skips both the login and its success event and goes on to the profile.
    if (!current.value) {
        const Answer<TapUser> login = co_await SdkRequest<Answer<TapUser>>(
            [&account](auto reply) { account.Login(std::vector<std::string>{"public_profile"}, std::move(reply)); });
        if (!login.Ok()) {
            OnSignInError(*login.failure);
            co_return std::nullopt;
        }
        // A subscriber that fails here fails the sign-in, as any error of
        // the sign-in itself would.
        std::optional<Failure> dispatchError;
        // The success event is fired before the profile is fetched, so its subscribers cannot
        // count on a profile yet, and a failed event may still follow it. TapError is caught first
        // to keep its code: one thrown with 80081 is reported as a cancelled sign-in.
        try {
            FireNow<TapTapLoginSuccessArgs>();
        } catch (const sdk::taptap::TapError& e) {
            dispatchError = Failure{FailureKind::Sdk, e.Code(), e.Message()};
        } catch (const std::exception& e) {
            dispatchError = Failure{FailureKind::Other, 0, e.what()};
        }
        if (dispatchError) {
            OnSignInError(*dispatchError);
            co_return std::nullopt;
        }
    }

    const Answer<TapProfile> profile =
        co_await SdkRequest<Answer<TapProfile>>([&account](auto reply) { account.FetchProfile(std::move(reply)); });
    if (!profile.Ok()) {
        FailSignIn(profile.failure->message);
        co_return std::nullopt;
    }
    // A profile can arrive without an error and still lack the open id that identifies the player
    // to the kit below, so this too ends as a failed sign-in.
    if (profile.value.openId.empty()) {
        FailSignIn("the profile has no open id");
        co_return std::nullopt;
    }

    std::optional<std::string> startError;
    // Startup may throw; catching it here turns the error into a failed event instead of passing
    // it to the awaiter.
    try {
        service->Kit().Startup(profile.value.openId, sdk::taptap::TapUserFlag::No);
    } catch (const std::exception& e) {
        startError = e.what();
    }
    if (startError) {
        FailSignIn(*startError);
        co_return std::nullopt;
    }
    co_return profile.value;
}

// Uses the same shared service for both steps, held until the kit has been left.
void TapTapLoginHelper::Logout() {
    const std::shared_ptr<TapTapSdk> service = TapTapSdk::Current();
    service->Account().Logout();
    service->Kit().Exit();
}
