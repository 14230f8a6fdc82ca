#pragma once

#include <chrono>
#include <string>

#include "platform_services/adverts/topon_settings.h"
#include "sdk/topon/ad_notice.h"

// Rewarded video adverts of the TopOn service for one placement: keeps a
// video loaded, shows it on request and turns a paid view into
// ToponAdRewardArgs, fired on the main thread with sender null. In the
// settings' free mode the service is never touched and every request pays
// at once.
//
// A caller subscribes its reward handler, then calls PlayAd; when PlayAd
// returns false nothing will pay for this request, and the caller
// unsubscribes the handler again (so it never subscribes one twice).
//
// A view pays when its reward arrives at least MinimumView after the load
// request of the video that was shown, measured on the SDK's steady clock;
// a close that comes before the reward does not void it. One show pays at
// most once; notifications of other placements are ignored.
//
// Main thread only: the SDK's notifications come back through the
// main-thread dispatcher before any of this runs.
class ToponAdHelper {
public:
    ToponAdHelper() = delete;

    // The advert scenario every request of the game passes to PlayAd.
    static constexpr const char* AdScenarioId = "3a7c1e0b5d92f4";
    static constexpr std::chrono::seconds MinimumView{10};

    // Loads the settings, sets up the SDK and requests the first video.
    // Raises engine::SettingsAssetMissing when the asset is absent (the SDK
    // is not set up then) and engine::SettingsError when it is malformed.
    static void InitAdvertising();
    // One load request for the placement (none in free mode; before
    // InitAdvertising it logs and does nothing).
    static void LoadAd();
    // Whether a video is now showing, or the request was paid at once (free
    // mode: the reward handlers have run when it returns). False before
    // InitAdvertising, and when no video is ready; then a load is requested
    // unless one is on its way.
    static bool PlayAd(const std::string& SceneID);
    static const ToponSettings& Setting();

    // Forgets the set-up and detaches from the SDK (tests start afresh).
    static void ResetForTests();

private:
    static void LoadSettingData();
    static void OnAdLoad(const sdk::topon::AdNotice& notice);
    static void OnAdLoadFail(const sdk::topon::AdNotice& notice);
    static void OnReward(const sdk::topon::AdNotice& notice);
    static void OnAdVideoClose(const sdk::topon::AdNotice& notice);
};
