/*
 * Keeps one process-wide advert state and moves it along as the SDK notifies and the game asks.
 * InitAdvertising drops the previous set-up, registers four handlers and requests a video; PlayAd
 * shows a ready one and records it; OnReward checks that record and fires the event that waiting
 * screens hear. Closing a video requests the next. SDK notifications reach the handlers only
 * through the dispatcher, so the state has no lock and belongs to the main thread.
 */
#include "platform_services/adverts/topon_ad_helper.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/runtime.h"
#include "engine/settings/settings_error.h"
#include "framework/event_component.h"
#include "framework/game_entry.h"
#include "framework/log.h"
#include "platform_services/adverts/topon_ad_reward_args.h"
#include "sdk/topon/topon_sdk.h"

using sdk::TimePoint;
using sdk::topon::AdEvent;
using sdk::topon::AdNotice;
using sdk::topon::ToponSdk;

namespace {

struct ShownVideo {
    // The load request of the video being shown: the view is measured from it.
    TimePoint requestedAt;
    bool paid = false;
};

struct AdState {
    std::optional<ToponSettings> setting;
    bool initialised = false;
    bool free = false;
    std::shared_ptr<ToponSdk> service;
    std::vector<int> handlerIds;
    // Tells the notifications of an earlier set-up, still in the dispatcher
    // queue, from the current ones.
    std::uint64_t generation = 0;
    // The latest load request; the earliest time until the first.
    TimePoint m_startAdTime = TimePoint::min();
    bool loadInFlight = false;
    // The load request of the video that is ready, once its loaded notice came.
    std::optional<TimePoint> readyRequestedAt;
    // Stays set after the video closes, so that a reward which follows the close can still pay;
    // the next show replaces it.
    std::optional<ShownVideo> shown;
};

AdState& State() {
    static AdState state;
    return state;
}

bool FireReward() {
    auto* events = TamsuFramework::Runtime::GameEntry::GetComponent<TamsuFramework::Runtime::EventComponent>();
    if (events == nullptr) {
        Log::Error("Event component is invalid.");
        return false;
    }
    events->FireNow(nullptr, ToponAdRewardArgs::Create());
    return true;
}

// Handlers are removed first, because replacing the state loses both the service and the ids. The
// generation goes up by one and survives: a notice queued under 1 finds 2 and is dropped. The
// settings survive too.
void Detach(AdState& state) {
    if (state.service) {
        for (int id : state.handlerIds) {
            state.service->RemoveHandler(id);
        }
    }
    const std::uint64_t generation = state.generation + 1;
    std::optional<ToponSettings> setting = std::move(state.setting);
    state = AdState{};
    state.generation = generation;
    state.setting = std::move(setting);
}

// False also while nothing is set up, which keeps the handlers from reading absent settings.
bool ForThisPlacement(const AdNotice& notice) {
    const AdState& state = State();
    return state.initialised && state.setting && notice.placementId == state.setting->placementId;
}

} // namespace

void ToponAdHelper::LoadSettingData() {
    AdState& state = State();
    // Assigned before the check: after a failed load no earlier settings remain, and the next call
    // of Setting tries again.
    state.setting = ToponSettings::Load();
    if (!state.setting) {
        throw engine::SettingsAssetMissing(
            std::string(ToponSettings::AssetName),
            "未正确加载到ToponSettings, 请在Resources文件夹下创建ToponSettings并配置正确的参数!");
    }
    Log::Info("ToponSettings加载成功!");
}

const ToponSettings& ToponAdHelper::Setting() {
    if (!State().setting) {
        LoadSettingData();
    }
    return *State().setting;
}

void ToponAdHelper::ResetForTests() {
    Detach(State());
    State().setting.reset();
}

void ToponAdHelper::InitAdvertising() {
    AdState& state = State();
    Detach(state);
    LoadSettingData();
    const ToponSettings& setting = *state.setting;
    state.service = ToponSdk::Current();
    state.free = setting.isFree || state.service->FreeModeRequested();
    state.initialised = true;
    if (state.free) {
        return;
    }

    ToponSdk& service = *state.service;
    service.SetLogDebug(setting.debugLog);
    service.Init({setting.appId, setting.appKey});
    // Taken here, on the main thread: the SDK notifies on a thread of its own.
    std::shared_ptr<engine::MainThreadDispatcher> dispatcher = engine::Runtime::Current().SharedDispatcher();
    const std::uint64_t generation = state.generation;
    // The inner callbacks hold copies since they outlive this call, and they do nothing but post;
    // the state is first read on the main thread.
    auto hook = [&](AdEvent event, void (*handler)(const AdNotice&)) {
        state.handlerIds.push_back(service.AddHandler(event, [dispatcher, generation, handler](const AdNotice& notice) {
            dispatcher->Post([generation, handler, notice] {
                if (generation == State().generation) {
                    handler(notice);
                }
            });
        }));
    };
    hook(AdEvent::Loaded, &OnAdLoad);
    hook(AdEvent::LoadFailed, &OnAdLoadFail);
    hook(AdEvent::Reward, &OnReward);
    hook(AdEvent::Closed, &OnAdVideoClose);
    Log::Info("Topon广告:初始化完毕");
    LoadAd();
}

void ToponAdHelper::LoadAd() {
    AdState& state = State();
    if (!state.initialised) {
        Log::Error("Topon广告:还未初始化, 请先调用InitAdvertising");
        return;
    }
    if (state.free) {
        return;
    }
    const ToponSettings& setting = *state.setting;
    state.service->LoadRewardedVideo(setting.placementId,
                                     {{"UserId", setting.userId}, {"UserExtraData", setting.userExtraData}});
    state.m_startAdTime = state.service->Clock().Now();
    state.loadInFlight = true;
}

bool ToponAdHelper::PlayAd(const std::string& SceneID) {
    AdState& state = State();
    if (!state.initialised) {
        Log::Error("Topon广告:还未初始化, 请先调用InitAdvertising");
        return false;
    }
    if (state.free) {
        return FireReward();
    }
    const std::string& placementId = state.setting->placementId;
    if (!state.service->HasAdReady(placementId)) {
        Log::Info("Topon广告:还未加载完成, 请稍后重试");
        if (!state.loadInFlight) {
            LoadAd();
        }
        return false;
    }
    // The loaded notice may still be in the dispatcher queue; then the
    // video is the one of the latest request.
    state.shown = ShownVideo{state.readyRequestedAt.value_or(state.m_startAdTime)};
    // Used up by this show; a later video must bring its own loaded notice or fall back to the
    // latest request.
    state.readyRequestedAt.reset();
    state.service->ShowAd(placementId, {{"Scenario", SceneID}});
    return true;
}

void ToponAdHelper::OnAdLoad(const AdNotice& notice) {
    if (!ForThisPlacement(notice)) {
        return;
    }
    Log::Info("Topon:广告加载成功");
    AdState& state = State();
    state.readyRequestedAt = state.m_startAdTime;
    state.loadInFlight = false;
}

void ToponAdHelper::OnAdLoadFail(const AdNotice& notice) {
    if (!ForThisPlacement(notice)) {
        return;
    }
    Log::Info("Topon:广告加载失败 错误Code:" + notice.errorCode + " 错误信息:" + notice.errorMessage);
    // Nothing is retried here; the next PlayAd that finds no video ready requests one.
    State().loadInFlight = false;
}

void ToponAdHelper::OnReward(const AdNotice& notice) {
    if (!ForThisPlacement(notice)) {
        return;
    }
    Log::Info("Topon:广告播放完成 发放游戏奖励");
    AdState& state = State();
    if (!state.shown || state.shown->paid) {
        return;
    }
    // A video requested at 100 s pays from 110 s on; a reward at 109 s is refused, yet leaves the
    // video unpaid, so a later one can still pay.
    if (notice.arrival < state.shown->requestedAt + MinimumView) {
        Log::Info("Topon:广告观看不足10秒, 不发放奖励");
        return;
    }
    // Marked before firing, since handlers run inside FireReward and may call PlayAd, which
    // replaces the shown video; marking afterwards would hit the new one.
    state.shown->paid = true;
    FireReward();
}

void ToponAdHelper::OnAdVideoClose(const AdNotice& notice) {
    if (!ForThisPlacement(notice)) {
        return;
    }
    Log::Info("Topon:视频关闭，开始加载下一个广告");
    // The new request moves m_startAdTime but not the shown video's own requestedAt. With a
    // request at 0 s, a close at 20 s and a reward at 21 s, the view still counts as 21 s.
    LoadAd();
}
