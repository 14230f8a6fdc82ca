/*
 * Drives the scripted ad SDK through loading, showing and ending a video on a manual clock, so the
 * tests never wait. Make subscribes handlers that turn each notice into a line of text, and Elapse
 * moves the clock and delivers what has come due. Tests then compare those lines, the presenter's
 * lines and the SDK's own record of calls. Init comes before a load that is meant to succeed, and
 * a load must be delivered before its video can be shown.
 */
#include "sdk/topon/topon_sdk.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "sdk/common/manual_clock.h"

namespace {

using namespace std::chrono_literals;
using namespace sdk::topon;
using sdk::AdEnding;
using sdk::AdvertScript;
using sdk::Delivery;
using sdk::LoadAnswer;
using sdk::LoadOutcome;
using sdk::ManualClock;
using sdk::ShowAnswer;

class RecordingPresenter final : public AdPresenter {
public:
    void Present(const AdPresentation& p) override {
        lines.push_back("present " + p.placementId + " " + p.scenario + " " +
                        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(p.watch).count()) + "s");
    }
    void Dismiss(const std::string& placementId) override { lines.push_back("dismiss " + placementId); }
    std::vector<std::string> lines;
};

class ToponSdkTest : public ::testing::Test {
protected:
    std::unique_ptr<ToponSdk> Make(AdvertScript script) {
        auto sdk = std::make_unique<ToponSdk>(std::move(script), Delivery::Synchronous, clock);
        for (AdEvent event : {AdEvent::Loaded, AdEvent::LoadFailed, AdEvent::Reward, AdEvent::Closed}) {
            // A line is the event's name, "@" and the arrival in milliseconds on the manual clock,
            // such as "loaded@1000"; a failed load adds its code and message.
            sdk->AddHandler(event, [this](const AdNotice& n) {
                std::string line =
                    std::string(AdEventName(n.event)) + "@" +
                    std::to_string(
                        std::chrono::duration_cast<std::chrono::milliseconds>(n.arrival.time_since_epoch()).count());
                if (n.event == AdEvent::LoadFailed) {
                    line += " " + n.errorCode + " " + n.errorMessage;
                }
                notices.push_back(line);
            });
        }
        return sdk;
    }
    // The clock moves first, because RunDue delivers only what is due at the current time.
    void Elapse(std::chrono::milliseconds by, ToponSdk& sdk) {
        clock->Advance(by);
        sdk.RunDue();
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::vector<std::string> notices;
};

TEST_F(ToponSdkTest, LoadsThenShowsOneVideo) {
    // With an empty script the defaults apply: the load is answered after 1000 ms and the video
    // runs 15 s, which puts its end at 16000.
    auto sdk = Make({});
    auto presenter = std::make_shared<RecordingPresenter>();
    sdk->SetPresenter(presenter);
    sdk->Init({"app", "key"});
    sdk->LoadRewardedVideo("p1", {{"UserId", "u"}});
    EXPECT_FALSE(sdk->HasAdReady("p1"));
    Elapse(1000ms, *sdk);
    EXPECT_TRUE(sdk->HasAdReady("p1"));
    EXPECT_FALSE(sdk->HasAdReady("p2"));
    sdk->ShowAd("p1", {{"Scenario", "s"}});
    EXPECT_FALSE(sdk->HasAdReady("p1")) << "a shown video is used up";
    // A second show with the video used up is recorded as "(nothing ready)" and adds neither a
    // present line nor a notice.
    sdk->ShowAd("p1", {{"Scenario", "s"}});
    Elapse(15000ms, *sdk);
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded@1000", "reward@16000", "closed@16000"}));
    EXPECT_EQ(presenter->lines, (std::vector<std::string>{"present p1 s 15s", "dismiss p1"}));
    EXPECT_EQ(sdk->Calls(),
              (std::vector<std::string>{"Init appId=app", "Load p1 UserId=u", "IsReady p1", "IsReady p1", "IsReady p2",
                                        "Show p1 Scenario=s", "IsReady p1", "Show p1 Scenario=s (nothing ready)"}));
}

TEST_F(ToponSdkTest, EndingsOfAShow) {
    struct Case {
        AdEnding ending;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {AdEnding::RewardThenClose, {"reward", "closed"}},
        {AdEnding::CloseThenReward, {"closed", "reward"}},
        {AdEnding::CloseWithoutReward, {"closed"}},
        {AdEnding::TwoRewards, {"reward", "reward", "closed"}},
        {AdEnding::NoClose, {"reward"}},
    };
    for (const Case& c : cases) {
        AdvertScript script;
        script.loads = {LoadAnswer{LoadOutcome::Loaded, 0ms}};
        script.shows = {ShowAnswer{5s, c.ending}};
        auto sdk = Make(script);
        sdk->Init({"app", "key"});
        sdk->LoadRewardedVideo("p", {});
        sdk->RunDue();
        // Drops the "loaded" line, so that what remains belongs to the show.
        notices.clear();
        sdk->ShowAd("p", {});
        // One millisecond short of the 5 s video's end; the next step lands exactly on it, which
        // pins the moment of the ending.
        Elapse(4999ms, *sdk);
        EXPECT_TRUE(notices.empty());
        Elapse(1ms, *sdk);
        std::vector<std::string> kinds;
        for (const std::string& n : notices) {
            // Cuts the arrival off, "reward@5000" becoming "reward", since the clock runs on from
            // case to case and the times differ.
            kinds.push_back(n.substr(0, n.find('@')));
        }
        EXPECT_EQ(kinds, c.notices) << static_cast<int>(c.ending);
    }
}

TEST_F(ToponSdkTest, LoadAnswersFollowTheScriptAndTheLastRepeats) {
    AdvertScript script;
    script.loads = {LoadAnswer{LoadOutcome::Failed, 200ms, "3001", "no fill"}, LoadAnswer{LoadOutcome::Loaded, 100ms}};
    auto sdk = Make(script);
    // A load before Init fails with code -1 and uses up no scripted answer: the first load after
    // Init still gets the script's first one.
    sdk->LoadRewardedVideo("p", {});
    Elapse(200ms, *sdk);
    sdk->Init({"app", "key"});
    // All three loads start at 200 ms. The first takes the failure and is answered at 200 + 200 =
    // 400, the second the success at 200 + 100 = 300, and the third repeats that last answer, also
    // at 300. Notices therefore follow the due time, not the order of the loads.
    sdk->LoadRewardedVideo("p", {});
    sdk->LoadRewardedVideo("p", {});
    sdk->LoadRewardedVideo("p", {});
    Elapse(100ms, *sdk);
    Elapse(100ms, *sdk);
    EXPECT_EQ(notices, (std::vector<std::string>{"load failed@200 -1 TopOn SDK is not initialised", "loaded@300",
                                                 "loaded@300", "load failed@400 3001 no fill"}));
}

TEST_F(ToponSdkTest, RemovedHandlersHearNothing) {
    // Built without Make, as the test needs the handler's id and no other listeners.
    ToponSdk sdk({}, Delivery::Synchronous, clock);
    int heard = 0;
    const int id = sdk.AddHandler(AdEvent::Loaded, [&](const AdNotice&) { ++heard; });
    sdk.Init({"app", "key"});
    sdk.LoadRewardedVideo("p", {});
    // Removed while the load is still pending: the handler stays silent, yet the video becomes
    // ready.
    sdk.RemoveHandler(id);
    Elapse(1000ms, sdk);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(sdk.HasAdReady("p"));
}

TEST_F(ToponSdkTest, TheDebugLogNeverShowsTheKey) {
    engine::LogCapture log;
    auto sdk = Make({});
    sdk->Init({"app", "secret-app-key"});
    sdk->LoadRewardedVideo("p", {});
    EXPECT_EQ(log.Entries().size(), 0u) << "debug log is off by default";
    sdk->SetLogDebug(true);
    sdk->LoadRewardedVideo("p", {});
    Elapse(1000ms, *sdk);
    sdk->ShowAd("p", {});
    Elapse(15000ms, *sdk);
    // Makes sure there are entries to search; on an empty log the loop below would pass without
    // checking anything.
    EXPECT_GT(log.Entries().size(), 3u);
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("secret-app-key"), std::string::npos) << entry.text;
    }
    for (const std::string& call : sdk->Calls()) {
        EXPECT_EQ(call.find("secret-app-key"), std::string::npos) << call;
    }
    // The key did reach the configuration, so its absence from the log and the calls is not
    // because it was lost on the way.
    EXPECT_EQ(sdk->Config()->appKey, "secret-app-key");
}

} // namespace
