/*
 * Plays rewarded videos against a scripted ToponSdk on a clock that the tests move by hand.
 * RewardScreen asks through a RewardedAdvertRequest, ToponAdHelper shows the video, and the SDK's
 * notifications, delivered as time elapses, end in a ToponAdRewardArgs event that pays the screen.
 * RewardCounter hears the same event without ever leaving, so it also counts rewards nobody waits
 * for. The helper keeps static state, so each new script within a test needs ResetForTests,
 * Install and InitAdvertising, in that order.
 */
#include "platform_services/adverts/topon_ad_helper.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings/settings_error.h"
#include "platform_services/adverts/rewarded_advert_request.h"
#include "platform_services/adverts/topon_ad_reward_args.h"
#include "sdk/topon/topon_sdk.h"
#include "tests/platform_services/platform_test.h"

namespace {

using namespace std::chrono_literals;
using core::EventHandler;
using sdk::AdEnding;
using sdk::AdvertScript;
using sdk::LoadAnswer;
using sdk::LoadOutcome;
using sdk::ShowAnswer;
using sdk::topon::ToponSdk;

// Compared with the recorded SDK calls, so it has to equal the placementId in the settings asset
// that these tests load.
const std::string Placement = "xiuxian-rewarded-video";

// A screen that sells an action for an advert, as the game's screens do:
// through the one rewarded-advert request.
struct RewardScreen {
    TamsuFramework::Runtime::EventComponent* events = nullptr;
    int rewards = 0;
    std::vector<std::thread::id> threads;
    // The callback holds the screen's address, so a copied screen would go on paying the one it
    // was copied from. The fixture keeps its screen in place.
    RewardedAdvertRequest request{[this] {
        ++rewards;
        threads.push_back(std::this_thread::get_id());
    }};

    // True means that a video is now showing or, in free mode, that the reward was already paid
    // during the call.
    bool Buy() { return request.Request(); }
    void Withdraw() { request.Withdraw(); }
    bool Subscribed() const { return request.IsWaiting(); }
};

// Counts every reward event, and stays subscribed.
struct RewardCounter {
    int count = 0;
    void OnToponAdReward(void*, ToponAdRewardArgs&) { ++count; }
};

class ToponAdHelperTest : public testsupport::PlatformTest {
protected:
    ToponAdHelperTest() {
        ToponAdHelper::ResetForTests();
        screen.events = events;
        // This subscription lasts for the whole test and is the 1 that remains in the handler
        // counts further down.
        events->Subscribe(ToponAdRewardArgs::EventId(), EventHandler::Bind<&RewardCounter::OnToponAdReward>(&counter));
    }
    ~ToponAdHelperTest() override {
        ToponAdHelper::ResetForTests();
        ToponSdk::SetCurrent(nullptr);
    }

    // Unlike the sign-in tests, the script's delays are kept, so nothing becomes due until Elapse
    // moves the clock far enough.
    std::shared_ptr<ToponSdk> Install(AdvertScript script, sdk::Delivery delivery = sdk::Delivery::Synchronous) {
        adverts = std::make_shared<ToponSdk>(std::move(script), delivery, clock);
        ToponSdk::SetCurrent(adverts);
        return adverts;
    }
    static AdvertScript Script(std::chrono::milliseconds loadDelay, std::chrono::milliseconds watch,
                               AdEnding ending = AdEnding::RewardThenClose) {
        AdvertScript script;
        script.loads = {LoadAnswer{LoadOutcome::Loaded, loadDelay}};
        script.shows = {ShowAnswer{watch, ending}};
        return script;
    }
    // The clock moves first so that answers fall due, RunDue delivers them, and the frame lets the
    // helper handle them. An SDK call made during that frame is answered in a later Elapse at the
    // earliest, so chained steps need one Elapse each.
    void Elapse(std::chrono::milliseconds by) {
        clock->Advance(by);
        adverts->RunDue();
        RunFrames(1);
    }
    long LoadCalls() const {
        const auto calls = adverts->Calls();
        // Counts calls that start with "Load " for any placement, not just the one under test.
        return std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Load ", 0) == 0; });
    }
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.Entries()) {
            // Lines with this prefix are left out, so the exact comparisons deal with the helper's
            // own messages.
            if (entry.level == engine::LogLevel::Info && entry.text.rfind("TopOn stand-in", 0) != 0) {
                lines.push_back(entry.text);
            }
        }
        return lines;
    }

    RewardScreen screen;
    RewardCounter counter;
    std::shared_ptr<ToponSdk> adverts;
};

TEST_F(ToponAdHelperTest, SetUpLoadsTheFirstVideoWithTheUserFields) {
    Install(Script(1000ms, 15000ms));
    ToponAdHelper::InitAdvertising();
    EXPECT_EQ(adverts->Calls(), (std::vector<std::string>{
                                    "SetLogDebug on", "Init appId=xiuxian-standin-app",
                                    "Load " + Placement + " UserExtraData=test_user_extra_data UserId=test_user_id"}));
    // The key is not part of the recorded Init line, so it is checked through the configuration.
    EXPECT_EQ(adverts->Config()->appKey, ToponAdHelper::Setting().appKey);
    Elapse(1000ms);
    EXPECT_TRUE(screen.Buy());
    EXPECT_EQ(adverts->Calls().back(), "Show " + Placement + " Scenario=3a7c1e0b5d92f4");
    Elapse(15000ms);
    EXPECT_EQ(screen.rewards, 1);
    // The payment also ends the wait, so a later reward event would not pay the screen again.
    EXPECT_FALSE(screen.Subscribed());
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"ToponSettings加载成功!", "Topon广告:初始化完毕", "Topon:广告加载成功",
                                        "Topon:广告播放完成 发放游戏奖励", "Topon:视频关闭，开始加载下一个广告"}));
}

TEST_F(ToponAdHelperTest, AViewPaysFromTenSecondsAfterTheLoadRequestOfItsVideo) {
    struct Case {
        std::chrono::milliseconds showAt; // after the load request at set-up
        std::chrono::milliseconds watch;
        int paid;
    };
    // The time counts from the load request, not from the start of the show. 1000 + 8900 = 9900 ms
    // pays nothing, and 1000 + 9000 = 10000 ms pays, so the limit itself is included. 5000 + 5000
    // ms pays too, although only five seconds were watched.
    for (Case c :
         {Case{1000ms, 8900ms, 0}, Case{1000ms, 9000ms, 1}, Case{5000ms, 5000ms, 1}, Case{1000ms, 14000ms, 1}}) {
        ToponAdHelper::ResetForTests();
        Install(Script(1000ms, c.watch));
        counter.count = 0;
        ToponAdHelper::InitAdvertising();
        Elapse(c.showAt);
        ASSERT_TRUE(screen.Buy());
        Elapse(c.watch);
        EXPECT_EQ(counter.count, c.paid) << (c.showAt + c.watch).count() << " ms";
        // The unpaid case leaves its request waiting, so the wait is dropped before the next case
        // asks.
        screen.Withdraw();
    }
}

TEST_F(ToponAdHelperTest, EndingsOfAView) {
    // loadsAfterShow counts the loads that follow from the view itself, before the screen asks
    // again.
    struct Case {
        AdEnding ending;
        int paid;
        long loadsAfterShow;
    };
    // The reward may come before or after the close, and two rewards in one view pay once. The
    // next load starts from the close, so NoClose pays but loads nothing.
    for (Case c :
         {Case{AdEnding::RewardThenClose, 1, 1}, Case{AdEnding::CloseThenReward, 1, 1},
          Case{AdEnding::CloseWithoutReward, 0, 1}, Case{AdEnding::TwoRewards, 1, 1}, Case{AdEnding::NoClose, 1, 0}}) {
        ToponAdHelper::ResetForTests();
        Install(Script(1000ms, 15000ms, c.ending));
        counter.count = 0;
        ToponAdHelper::InitAdvertising();
        Elapse(1000ms);
        ASSERT_TRUE(screen.Buy());
        // Taken after the show, so the load made at set-up is not counted.
        const long loadsBefore = LoadCalls();
        Elapse(15000ms);
        // Gives the next video its 1000 ms to load, so that the following request can find it
        // ready.
        Elapse(1000ms);
        EXPECT_EQ(counter.count, c.paid) << static_cast<int>(c.ending);
        EXPECT_EQ(LoadCalls() - loadsBefore, c.loadsAfterShow) << static_cast<int>(c.ending);
        screen.Withdraw();
        // Whatever the ending, the next request finds a video or asks for one.
        EXPECT_EQ(screen.Buy(), c.loadsAfterShow == 1) << static_cast<int>(c.ending);
        // After NoClose the request is refused, but it asks for a load itself, which brings the
        // count from 0 to 1.
        EXPECT_GE(LoadCalls() - loadsBefore, 1);
        screen.Withdraw();
    }
}

TEST_F(ToponAdHelperTest, NotReadyAsksForNoSecondLoadWhileOneIsOnItsWay) {
    // The load takes 3000 ms, so the first request arrives while it is pending. It is refused,
    // leaves no wait behind and must not add a second load.
    Install(Script(3000ms, 15000ms));
    ToponAdHelper::InitAdvertising();
    EXPECT_FALSE(screen.Buy());
    EXPECT_FALSE(screen.Subscribed());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Topon广告:还未加载完成, 请稍后重试"));
    EXPECT_EQ(LoadCalls(), 1);
    Elapse(3000ms);
    EXPECT_TRUE(screen.Buy());
}

TEST_F(ToponAdHelperTest, AFailedLoadIsLoggedAndTheNextRequestLoadsAgain) {
    AdvertScript script = Script(1000ms, 15000ms);
    // Answers are used in order: the first load fails and the second, asked for by the refused
    // request below, succeeds.
    script.loads.insert(script.loads.begin(), LoadAnswer{LoadOutcome::Failed, 1000ms, "2001", "no ad fill"});
    Install(script);
    ToponAdHelper::InitAdvertising();
    Elapse(1000ms);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Topon:广告加载失败 错误Code:2001 错误信息:no ad fill"));
    EXPECT_EQ(LoadCalls(), 1) << "a failed load is not retried by itself";
    EXPECT_FALSE(screen.Buy());
    // The refused request started this load, so another 1000 ms is enough for the next one to
    // succeed.
    EXPECT_EQ(LoadCalls(), 2);
    Elapse(1000ms);
    EXPECT_TRUE(screen.Buy());
    Elapse(15000ms);
    EXPECT_EQ(screen.rewards, 1);
}

TEST_F(ToponAdHelperTest, NotificationsOfAnotherPlacementAreIgnored) {
    AdvertScript script = Script(1000ms, 15000ms, AdEnding::CloseWithoutReward);
    // The second show belongs to the other placement and does end in a reward, while our own view
    // closes without one. Any payment would therefore come from the wrong video.
    script.shows.push_back(ShowAnswer{20000ms, AdEnding::RewardThenClose});
    Install(script);
    ToponAdHelper::InitAdvertising();
    Elapse(1000ms);
    ASSERT_TRUE(screen.Buy());
    adverts->LoadRewardedVideo("another-placement", {});
    Elapse(1000ms);
    adverts->ShowAd("another-placement", {});
    // Our view ends 14 seconds into this loop and the other one after 20, so 25 steps cover both
    // endings.
    for (int i = 0; i < 25; ++i) {
        Elapse(1000ms);
    }
    EXPECT_EQ(counter.count, 0);
    EXPECT_FALSE(log.Contains("Topon:广告播放完成"));
    EXPECT_EQ(LoadCalls(), 3) << "set-up, the other placement, our close";
    screen.Withdraw();
}

TEST_F(ToponAdHelperTest, FreeModePaysInsidePlayAdAndNeverTouchesTheSdk) {
    struct Case {
        const char* name;
        bool fromSettings;
    };
    // Free mode has two switches, the isFree setting and the script's freeMode, and either one is
    // enough.
    for (Case c : {Case{"settings", true}, Case{"profile", false}}) {
        ToponAdHelper::ResetForTests();
        log.Clear();
        screen.rewards = 0;
        AdvertScript script;
        if (c.fromSettings) {
            UsePrivateAssets();
            WriteAsset("ToponSettings", R"({"appId": "a", "appKey": "k", "placementId": "p", "isFree": true})");
        } else {
            // Leaves the private assets of the first case, so that free mode can now come from the
            // script alone.
            engine::SettingsAssets::SetRoot({});
            script.freeMode = true;
        }
        Install(script);
        ToponAdHelper::InitAdvertising();
        EXPECT_EQ(InfoLines(), std::vector<std::string>{"ToponSettings加载成功!"}) << c.name;
        EXPECT_TRUE(screen.Buy()) << c.name;
        // No frame has run since the request, so the reward event was handled within the call.
        EXPECT_EQ(screen.rewards, 1) << "the handler ran inside PlayAd";
        EXPECT_FALSE(screen.Subscribed());
        ToponAdHelper::LoadAd();
        // A minute passes to show that nothing reaches the SDK later either, not even after the
        // direct LoadAd above.
        Elapse(60000ms);
        EXPECT_TRUE(adverts->Calls().empty()) << c.name;
    }
}

TEST_F(ToponAdHelperTest, PlayAdBeforeSetUpRefuses) {
    Install({});
    // An SDK is installed but InitAdvertising was not called, so the request is refused with an
    // error line and no SDK call.
    EXPECT_FALSE(screen.Buy());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Topon广告:还未初始化"));
    EXPECT_TRUE(adverts->Calls().empty());
}

TEST_F(ToponAdHelperTest, MissingOrMalformedSettingsAreRaised) {
    UsePrivateAssets();
    Install({});
    try {
        ToponAdHelper::InitAdvertising();
        FAIL() << "no error";
    } catch (const engine::SettingsAssetMissing& e) {
        EXPECT_STREQ(e.what(), "未正确加载到ToponSettings, 请在Resources文件夹下创建ToponSettings并配置正确的参数!");
    }
    EXPECT_TRUE(adverts->Calls().empty());
    // A failed set-up counts as none, so a request is still refused.
    EXPECT_FALSE(screen.Buy());

    // isFree must be a JSON boolean; the string "no" is rejected rather than read as false.
    WriteAsset("ToponSettings", R"({"appId": "a", "appKey": "k", "placementId": "p", "isFree": "no"})");
    try {
        ToponAdHelper::InitAdvertising();
        FAIL() << "no error";
    } catch (const engine::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("ToponSettings.json: member 'isFree' must be true or false"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(ToponAdHelperTest, NoSettingValueReachesTheLog) {
    Install(Script(1000ms, 15000ms));
    ToponAdHelper::InitAdvertising();
    Elapse(1000ms);
    // A complete view adds the reward and close messages to the log, so those are searched as
    // well.
    screen.Buy();
    Elapse(15000ms);
    const ToponSettings& setting = ToponAdHelper::Setting();
    // Goes through every entry at every level, without the prefix filter that InfoLines applies.
    for (const engine::LogEntry& entry : log.Entries()) {
        for (const std::string& value : {setting.appId, setting.appKey, setting.placementId}) {
            EXPECT_EQ(entry.text.find(value), std::string::npos) << entry.text;
        }
    }
}

TEST_F(ToponAdHelperTest, NotificationsFromTheSdkThreadAreHandledOnTheMainThread) {
    // Load and view take no time, so the worker can answer without the clock being moved.
    Install(Script(0ms, 0ms), sdk::Delivery::WorkerThread);
    ToponAdHelper::InitAdvertising();
    adverts->WaitIdle();
    RunFrames(1);
    EXPECT_TRUE(log.Contains("Topon:广告加载成功"));
    // With zero delays the ten seconds since the load request would not have passed, and the view
    // would not pay.
    clock->Advance(10s);
    ASSERT_TRUE(screen.Buy());
    // Each round lets the worker finish and then handles its notifications in a frame; it ends
    // once the reward is paid, or after five rounds.
    for (int i = 0; i < 5 && screen.rewards == 0; ++i) {
        adverts->WaitIdle();
        RunFrames(1);
    }
    EXPECT_EQ(screen.rewards, 1);
    ASSERT_EQ(screen.threads.size(), 1u);
    EXPECT_EQ(screen.threads[0], std::this_thread::get_id());
}

} // namespace

namespace {

// The request of a screen: one wait however often it is asked, none when
// nothing is shown, one payment per delivered reward.
TEST_F(ToponAdHelperTest, ARewardedAdvertRequestWaitsOnceAndPaysOnce) {
    AdvertScript script = Script(1000ms, 15000ms);
    // A second show answer for the view started by the request that goes away below.
    script.shows.push_back(ShowAnswer{15000ms, AdEnding::RewardThenClose});
    Install(script);
    ToponAdHelper::InitAdvertising();

    EXPECT_FALSE(screen.Buy()) << "no video loaded yet";
    EXPECT_FALSE(screen.Subscribed()) << "nothing is left waiting";

    Elapse(1000ms);
    ASSERT_TRUE(screen.Buy());
    EXPECT_EQ(events->Count(ToponAdRewardArgs::EventId()), 2) << "the request and the counter";
    EXPECT_TRUE(screen.Subscribed());
    Elapse(15000ms);
    EXPECT_EQ(screen.rewards, 1);
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(screen.Subscribed());

    // A stray reward after the payment finds nothing waiting.
    events->FireNow(nullptr, ToponAdRewardArgs::Create());
    // The counter hears the stray event too and now stands at 2.
    EXPECT_EQ(screen.rewards, 1);

    // The request ending (the screen going) withdraws its wait.
    Elapse(1000ms);
    {
        // This request lives only inside the braces, so its destructor has to remove the handler
        // before the video ends.
        RewardedAdvertRequest leaving([] { ADD_FAILURE() << "a request that is gone never pays"; });
        ASSERT_TRUE(leaving.Request());
    }
    EXPECT_EQ(events->Count(ToponAdRewardArgs::EventId()), 1) << "only the counter";
    Elapse(15000ms);
    // The video plays on without its request, and its reward event still fires: first view, stray
    // event and last view make 3.
    EXPECT_EQ(counter.count, 3) << "the stray reward and the last view";
}

// Asked again while its video still plays: nothing more is shown, and the
// video it waits for still pays it, once.
TEST_F(ToponAdHelperTest, ARequestAskedAgainDuringItsVideoKeepsItsWait) {
    Install(Script(1000ms, 15000ms));
    ToponAdHelper::InitAdvertising();
    Elapse(1000ms);
    ASSERT_TRUE(screen.Buy());
    // A refusal normally leaves nothing waiting, but here the first request is still open.
    // Withdrawing it would lose the payment for the video on screen.
    EXPECT_FALSE(screen.Buy()) << "no second video while one plays";
    EXPECT_TRUE(screen.Subscribed()) << "the wait for the video on screen goes on";
    Elapse(15000ms);
    EXPECT_EQ(screen.rewards, 1);
    EXPECT_FALSE(screen.Subscribed());
}

} // namespace
