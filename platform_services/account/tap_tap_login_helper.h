#pragma once

#include <optional>
#include <string>

#include "engine/task.h"
#include "platform_services/account/tap_tap_settings.h"
#include "sdk/taptap/account_types.h"
#include "sdk/taptap/tap_answer.h"

// Signs the player in with the TapTap account service and starts the
// anti-addiction check. Every outcome reaches the game as an event, fired
// on the main thread with sender null: AntiAddictionSuccessArgs or
// AntiAddictionFailedArgs when the kit answers, TapTapLoginSuccessArgs
// after a fresh sign-in, TapTapLoginCancelArgs or TapTapLoginFailedArgs
// when the sign-in ends without a player. Whatever goes wrong on the way
// (the stored-user query, the profile, the check start) ends as a failed
// sign-in, so the login screen is never left waiting.
//
// Main thread only. The SDK's answers come back through the main-thread
// dispatcher before any of this runs.
class TapTapLoginHelper {
public:
    TapTapLoginHelper() = delete;

    // Loads the settings, sets up the kit, then the account service. Raises
    // engine::SettingsAssetMissing when the asset is absent (neither service
    // is set up then) and engine::SettingsError when it is malformed.
    static void Init();
    // The profile when the sign-in went through and the check was started,
    // nothing when it was cancelled or failed.
    static engine::Task<std::optional<sdk::taptap::TapProfile>> LoginAsync();
    // Signs out without waiting, then leaves the kit.
    static void Logout();
    static const TapTapSettings& Setting();

private:
    static void LoadSettingData();
    static void InitAntiAddiction();
    static void InitTapTapLogin();
    static void OnAntiAddictionResult(int code, const std::optional<std::string>& message);
    // The guarded sign-in's error: an SDK error logs its code first.
    static void OnSignInError(const sdk::taptap::Failure& failure);
    static void FailSignIn(const std::string& message);

    static inline std::optional<TapTapSettings> _setting;
};
