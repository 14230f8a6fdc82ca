/*
 * Closes a rewarded video by hand at chosen moments of a scripted show and checks which notices
 * and presenter calls follow. The fixture plays a video up to its start, then a test moves the
 * manual clock, calls CloseAd and runs what is due. The notices and the presenter's lines are two
 * separate records, so both the game's side and the screen's side are compared.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/common/manual_clock.h"
#include "sdk/topon/topon_sdk.h"

namespace {

using namespace std::chrono_literals;
using namespace sdk::topon;
using sdk::AdEnding;
using sdk::AdvertScript;
using sdk::Delivery;
using sdk::LoadAnswer;
using sdk::LoadOutcome;
using sdk::ShowAnswer;

class Recorder final : public AdPresenter {
public:
    void Present(const AdPresentation& p) override { lines.push_back("present " + p.placementId); }
    void Dismiss(const std::string& placementId) override { lines.push_back("dismiss " + placementId); }
    std::vector<std::string> lines;
};

// The user's close of a shown video, against each scripted ending.
class ToponCloseTest : public ::testing::Test {
protected:
    void Make(AdEnding ending) {
        AdvertScript script;
        script.loads = {LoadAnswer{LoadOutcome::Loaded, 0ms}};
        script.shows = {ShowAnswer{15s, ending}};
        adverts = std::make_unique<ToponSdk>(script, Delivery::Synchronous, clock);
        adverts->SetPresenter(presenter);
        // Loaded gets no handler, so the load in Make leaves no entry and a test compares only
        // what the show produced.
        for (AdEvent event : {AdEvent::Reward, AdEvent::Closed}) {
            adverts->AddHandler(event, [this](const AdNotice& n) { notices.push_back(AdEventName(n.event)); });
        }
        adverts->Init({"app", "key"});
        adverts->LoadRewardedVideo("p", {});
        // The load is answered after 0 ms but delivered only by RunDue; without this call ShowAd
        // would find nothing ready.
        adverts->RunDue();
        adverts->ShowAd("p", {});
    }
    void Elapse(std::chrono::milliseconds by) {
        clock->Advance(by);
        adverts->RunDue();
    }

    std::shared_ptr<sdk::ManualClock> clock = std::make_shared<sdk::ManualClock>();
    std::shared_ptr<Recorder> presenter = std::make_shared<Recorder>();
    std::unique_ptr<ToponSdk> adverts;
    std::vector<std::string> notices;
};

TEST_F(ToponCloseTest, AnEarlyCloseDropsTheRestOfTheEndingAndClosesOnce) {
    for (AdEnding ending :
         {AdEnding::RewardThenClose, AdEnding::CloseThenReward, AdEnding::TwoRewards, AdEnding::NoClose}) {
        notices.clear();
        presenter->lines.clear();
        Make(ending);
        // 5 s into a 15 s video, so no ending is due yet.
        Elapse(5000ms);
        EXPECT_TRUE(adverts->CloseAd("p"));
        EXPECT_TRUE(notices.empty()) << "answers come from the SDK's thread";
        Elapse(0ms);
        // Moves to 25 s after the show, well past the scripted end at 15 s, to prove that neither
        // the reward nor a second close still arrives.
        Elapse(20000ms);
        EXPECT_EQ(notices, (std::vector<std::string>{"closed"})) << static_cast<int>(ending);
        EXPECT_EQ(presenter->lines, (std::vector<std::string>{"present p", "dismiss p"}));
        EXPECT_FALSE(adverts->CloseAd("p")) << "closed already";
        EXPECT_EQ(adverts->Calls().back(), "Close p (nothing showing)");
    }
}

TEST_F(ToponCloseTest, AVideoThatNeverClosesItselfClosesWithTheUserAfterItsReward) {
    Make(AdEnding::NoClose);
    // The reward comes at 15 s but the video stays open, so CloseAd still has something to close.
    Elapse(15000ms);
    EXPECT_EQ(notices, (std::vector<std::string>{"reward"}));
    EXPECT_TRUE(adverts->CloseAd("p"));
    Elapse(0ms);
    EXPECT_EQ(notices, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(presenter->lines, (std::vector<std::string>{"present p", "dismiss p"}));
}

TEST_F(ToponCloseTest, NothingToCloseOnceTheVideoClosedItselfOrForAnotherPlacement) {
    Make(AdEnding::CloseThenReward);
    EXPECT_FALSE(adverts->CloseAd("other"));
    Elapse(15000ms);
    EXPECT_FALSE(adverts->CloseAd("p"));
    // Would deliver a close queued by either refused call; the list stays at the video's own two
    // notices.
    Elapse(0ms);
    EXPECT_EQ(notices, (std::vector<std::string>{"closed", "reward"}));
}

} // namespace
