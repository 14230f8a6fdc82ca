/*
 * Drives the message page through its single, offline and compensation boxes, checking what each
 * shows, which action a press runs and how many points it pays. A test opens the page through the
 * fixture, calls one of the page's show methods, then clicks buttons found by path and reads the
 * page and the game state afterwards. Points, last quit time and advert state live in shared
 * objects outside the page, so the table-driven tests set what they need again for each case.
 * Several tests hold a page or button reference across a second opening, which relies on the page
 * being reused.
 */
#include "game/screens/page_message.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_library.h"
#include "engine/ui/image.h"
#include "framework/event_component.h"
#include "game/state/player.h"
#include "platform_services/adverts/topon_ad_reward_args.h"
#include "sdk/common/manual_clock.h"
#include "tests/game/screens/message_pages_fixture.h"

namespace {

using namespace std::chrono_literals;
using screentest::MessagePagesTest;

constexpr std::int64_t HourOfIdleIncome = 3600; // building 0 at level 1 yields 1 point a second

// Builds the expected sentence, colour tags included, because the tests compare the raw text of
// the label. For 3 hours it holds "3小时" and 10800, that is 3 * 3600 points.
std::string OfflineText(std::int64_t hours) {
    return "在离线的这段时间，累计挂机<color=green>" + std::to_string(hours) + "小时</color>，获得修为<color=green>" +
           std::to_string(hours * HourOfIdleIncome) + "</color>点，是否领取？";
}

class PageMessageTest : public MessagePagesTest {
protected:
    // Counts the handlers waiting for an advert reward. Zero after a press means that nothing is
    // left behind that could pay on a later reward.
    int RewardHandlers() { return GameEntry::Event().Count(ToponAdRewardArgs::EventId()); }
};

// The box type selects only the background: 0 and 1 each have a sprite, while type 2 logs an error
// and still shows the box, so an unknown type never hides a message.
TEST_F(PageMessageTest, ASingleBoxShowsItsTextsAndTheBackgroundOfItsType) {
    engine::SpriteLibrary& sprites = runtime->GetService<engine::SpriteLibrary>();
    struct Case {
        int type;
        const char* sprite;
    };
    for (Case c : {Case{0, "ui_panel_tribulation"}, Case{1, "ui_panel_message"}}) {
        PageMessage& page = OpenMessage();
        page.ShowSingleMessageBox("登陆取消", "登陆被取消!", nullptr, c.type);
        EXPECT_TRUE(IsShown(page));
        EXPECT_TRUE(Part(page, "SingleMessageBox").ActiveSelf());
        EXPECT_FALSE(Part(page, "OfflineMessageBox").ActiveSelf());
        EXPECT_EQ(TextOf(page, "SingleMessageBox/Img_Plaque/Tex_Title"), "登陆取消");
        EXPECT_EQ(TextOf(page, "SingleMessageBox/Tex_SingleMessage"), "登陆被取消!");
        EXPECT_EQ(Part(page, "SingleMessageBox/Img_Bg").GetBehaviour<engine::Image>()->GetSprite(),
                  sprites.Load(c.sprite))
            << c.type;
        // No action was given, so this press also proves that a null action is accepted and the
        // page still closes.
        ButtonOf(page, "SingleMessageBox/Btn_Ok").Click();
        EXPECT_FALSE(IsShown(page)) << "an empty action only closes";
    }
    // Checked before type 2 is tried, since that case logs an error on purpose.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    PageMessage& page = OpenMessage();
    page.ShowSingleMessageBox("t", "m", nullptr, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no background for box type 2"));
    EXPECT_TRUE(Part(page, "SingleMessageBox").ActiveSelf());
}

// The static entry point finds the page itself and reports by its result whether the box is on
// display. A caller that gets false must not expect its action to run.
TEST_F(PageMessageTest, OpeningABoxFromOutsideSaysWhetherItShows) {
    int confirmed = 0;
    ASSERT_TRUE(PageMessage::OpenSingleMessageBox(
        "战斗成功", "获得10点修为", [&confirmed] { ++confirmed; }, 1));
    PageMessage& page = *GameEntry::UI().GetPanel<PageMessage>(false);
    EXPECT_TRUE(IsShown(page));
    EXPECT_EQ(TextOf(page, "SingleMessageBox/Img_Plaque/Tex_Title"), "战斗成功");
    ButtonOf(page, "SingleMessageBox/Btn_Ok").Click();
    EXPECT_EQ(confirmed, 1);

    // Without a screen manager nothing shows and the action is not kept.
    GameEntry::ResetForTests();
    EXPECT_FALSE(PageMessage::OpenSingleMessageBox(
        "渡劫成功", "境界提升", [&confirmed] { ++confirmed; }, 0));
    // The count of 1 comes from the first box; 2 would mean that the refused box had run its
    // action.
    EXPECT_EQ(confirmed, 1);
}

// Showing a box replaces the action of the one before it, whether or not that one was confirmed.
TEST_F(PageMessageTest, TwoBoxesInARowRunOnlyTheSecondAction) {
    struct Case {
        const char* name;
        bool confirmFirst;
    };
    for (Case c : {Case{"the first confirmed", true}, Case{"the first left open", false}}) {
        std::vector<std::string> ran;
        PageMessage& page = OpenMessage();
        page.ShowSingleMessageBox(
            "战斗失败", "", [&] { ran.push_back("first"); }, 1);
        // Taken once and used for both boxes, as the second box appears on the same button. An
        // action left over from the first box would therefore still be attached here.
        engine::Button& ok = ButtonOf(page, "SingleMessageBox/Btn_Ok");
        if (c.confirmFirst) {
            ok.Click();
        }
        OpenMessage().ShowSingleMessageBox(
            "渡劫成功", "境界提升", [&] { ran.push_back("second"); }, 0);
        // The count stays at two however many boxes were shown. If the first action were only
        // added to and not removed, it would be three.
        EXPECT_EQ(ok.OnClick().ListenerCount(), 2u) << c.name << ": the close and the action on display";
        ok.Click();
        // The second press lands after the page has closed and must add nothing to the list.
        ok.Click();
        // A confirmed first box has already added its entry, giving first then second; one left
        // open was replaced before it could run, leaving second alone.
        const std::vector<std::string> expected =
            c.confirmFirst ? std::vector<std::string>{"first", "second"} : std::vector<std::string>{"second"};
        EXPECT_EQ(ran, expected) << c.name;
        EXPECT_FALSE(IsShown(page)) << c.name;
    }
}

// The order matters to an action that ends the application: the page is already hidden when the
// action starts.
TEST_F(PageMessageTest, TheQuitActionClosesThePageThenQuits) {
    PageMessage& page = OpenMessage();
    // Starts as true so that the test also fails if the action never runs.
    bool openWhenQuitting = true;
    page.ShowSingleMessageBox(
        "登陆取消", "登陆被取消!",
        [&] {
            openWhenQuitting = IsShown(page);
            QuitApplication();
        },
        1);
    // Makes sure that the quit request seen at the end comes from the press and not from showing
    // the box.
    EXPECT_FALSE(runtime->GetApplication().IsQuitRequested());
    ButtonOf(page, "SingleMessageBox/Btn_Ok").Click();
    EXPECT_FALSE(openWhenQuitting);
    EXPECT_FALSE(IsShown(page));
    EXPECT_TRUE(runtime->GetApplication().IsQuitRequested());
}

// Closing from outside is not a confirmation: the pending action is dropped, and neither a later
// click nor a press begun earlier may run it or the action of the next box.
TEST_F(PageMessageTest, ClosingTheMiddleLayerNeverRunsTheActionOfTheBoxOnDisplay) {
    struct Case {
        const char* name;
        // A finger on the button while the layer closes, lifted over the next box.
        bool pressedDuringClose;
    };
    for (Case c : {Case{"no press", false}, Case{"a press across the close", true}}) {
        int quits = 0;
        int later = 0;
        PageMessage& page = OpenMessage();
        page.ShowSingleMessageBox(
            "登录失败", "登录失败!", [&] { ++quits; }, 1);
        engine::Button& ok = ButtonOf(page, "SingleMessageBox/Btn_Ok");
        if (c.pressedDuringClose) {
            // Splits one click into its two halves, so that the close and the next box both fall
            // between finger down and finger up.
            ok.BeginPress();
        }
        GameEntry::UI().CloseAllUI();
        EXPECT_FALSE(IsShown(page)) << c.name;
        EXPECT_FALSE(Part(page, "SingleMessageBox").ActiveSelf()) << c.name;
        // A click on the hidden button; the check on quits further down proves that it ran
        // nothing.
        ok.Click();

        OpenMessage().ShowSingleMessageBox(
            "时光跃迁", "快速修炼成功，获得修为5点", [&] { ++later; }, 1);
        if (c.pressedDuringClose) {
            // The finger lifts over the same button, which now carries the second action. Without
            // the cancel on close, this would confirm a box the player had not pressed.
            ok.EndPress(engine::PressEnd::Click);
            EXPECT_EQ(later, 0) << c.name << ": the press was cancelled with the close";
            EXPECT_TRUE(IsShown(page)) << c.name;
        }
        // A full new press must still work, so cancelling the old press does not leave the button
        // dead.
        ok.Click();
        EXPECT_EQ(quits, 0) << c.name;
        EXPECT_EQ(later, 1) << c.name;
        EXPECT_FALSE(IsShown(page)) << c.name;
    }
}

// Time away is cut down to whole hours and capped at 24: 3 hours 59 minutes pays 3 and 25 hours
// pays 24. Less than one hour, or a last save in the future, shows no box.
TEST_F(PageMessageTest, TheOfflineBoxPaysWholeHoursUpToADay) {
    struct Case {
        const char* name;
        TimeSpan away;
        std::int64_t hours; // 0: no box
    };
    const Case cases[] = {
        {"59 minutes", TimeSpan::FromMinutes(59), 0},
        {"exactly 1 hour", TimeSpan::FromHours(1), 1},
        {"3 hours 59 minutes", TimeSpan::FromMinutes(3 * 60 + 59), 3},
        {"24 hours", TimeSpan::FromHours(24), 24},
        {"25 hours", TimeSpan::FromHours(25), 24},
        {"ten days", TimeSpan::FromHours(240), 24},
        {"a last save 2 hours in the future", TimeSpan::FromHours(-2), 0},
        {"a last save 30 minutes in the future", TimeSpan::FromMinutes(-30), 0},
    };
    for (const Case& c : cases) {
        // Sets the last save back from the present by the time away, in whole seconds. 59 minutes
        // gives 3540 seconds earlier; minus 2 hours gives 7200 seconds later than now.
        RiguiData::Instance().lastQuitTime =
            LocalDateTime(now.WallSeconds() - c.away.Ticks() / TimeSpan::TicksPerSecond);
        PageMessage& page = OpenMessage();
        page.ShowOfflineMessageBox();
        EXPECT_EQ(IsShown(page), c.hours > 0) << c.name;
        if (c.hours > 0) {
            EXPECT_TRUE(Part(page, "OfflineMessageBox").ActiveSelf()) << c.name;
            EXPECT_FALSE(Part(page, "SingleMessageBox").ActiveSelf()) << c.name;
            EXPECT_EQ(TextOf(page, "OfflineMessageBox/Tex_OfflineMessage"), OfflineText(c.hours)) << c.name;
        }
        // Closes the page whatever the case showed, so the next case cannot pass or fail on a box
        // left over from this one.
        GameEntry::UI().CloseUI<PageMessage>();
    }
}

// Presses one claim button and then tries each further way to be paid. The single claim moves the
// last save to the present, while the double claim leaves it unchanged.
TEST_F(PageMessageTest, AClaimPaysOnceAndOnlyOnce) {
    struct Case {
        const char* name;
        const char* button;
        Advert advert;
        // Showing the box twice before one press would pay twice if each showing added its own
        // claim to the button.
        int showings;
        // Multiplies the whole sum: with 3 hours away, 1 gives 10800 points and 2 gives 21600.
        std::int64_t times; // of the 3-hour total
        bool stampsLastSave;
    };
    const Case cases[] = {
        {"single", "Btn_Get", Advert::NotSetUp, 1, 1, true},
        {"single, box shown twice", "Btn_Get", Advert::NotSetUp, 2, 1, true},
        {"double, free mode", "Btn_DoubleGet", Advert::Free, 1, 2, false},
        {"double, advert service not set up", "Btn_DoubleGet", Advert::NotSetUp, 1, 2, false},
        {"double, no advert loaded yet", "Btn_DoubleGet", Advert::StillLoading, 1, 2, false},
        {"double, advert shown and paid later", "Btn_DoubleGet", Advert::Shown, 1, 2, false},
        {"double, box shown twice", "Btn_DoubleGet", Advert::Free, 2, 2, false},
    };
    const LocalDateTime lastSave(now.WallSeconds() - 3 * 3600);
    for (const Case& c : cases) {
        // The advert helper keeps its state outside the page, so it is cleared before each case
        // sets up its own kind of advert.
        ToponAdHelper::ResetForTests();
        SetUpAdvert(c.advert);
        PlayerData::Instance().xiuwei = 500;
        RiguiData::Instance().lastQuitTime = lastSave;
        PageMessage* page = nullptr;
        for (int i = 0; i < c.showings; ++i) {
            page = &OpenMessage();
            page->ShowOfflineMessageBox();
        }
        engine::Button& claim = ButtonOf(*page, std::string("OfflineMessageBox/") + c.button);
        claim.Click();
        // Starting from 500 shows that the claim adds to the points held: a single claim ends at
        // 11300, a double one at 22100.
        const std::int64_t paid = 500 + c.times * 3 * HourOfIdleIncome;
        // Read before any time passes, so the doubled sum is expected at the press itself, even
        // when an advert is on display.
        EXPECT_EQ(PlayerData::Instance().xiuwei, paid) << c.name;
        EXPECT_FALSE(IsShown(*page)) << c.name;
        EXPECT_EQ(RiguiData::Instance().lastQuitTime, c.stampsLastSave ? now : lastSave) << c.name;

        EXPECT_EQ(RewardHandlers(), c.advert == Advert::Shown ? 1 : 0) << c.name << ": waits only for a shown advert";

        // The advert finishing, a second press and a stray reward pay nothing more.
        Elapse(20s);
        // Both claim buttons are pressed on the closed page, so neither a repeat of the same claim
        // nor a switch to the single one may pay.
        claim.Click();
        ButtonOf(*page, "OfflineMessageBox/Btn_Get").Click();
        EXPECT_EQ(RewardHandlers(), 0) << c.name << ": the reward handler is gone";
        // Fires a reward that belongs to no press. A handler still subscribed would take it as its
        // own and change the points.
        GameEntry::Event().FireNow(nullptr, ToponAdRewardArgs::Create());
        EXPECT_EQ(PlayerData::Instance().xiuwei, paid) << c.name;
    }
}

// Unlike the doubled offline claim, which pays even with no advert service, this box pays nothing
// unless the advert is granted. All three cases close the page.
TEST_F(PageMessageTest, TheCompensationPaysOneRequirementForAnAdvertOnly) {
    struct Case {
        const char* name;
        Advert advert;
        const char* button;
        std::int64_t gain;
    };
    // Read once before the loop, since the requirement follows the player's level and the cases
    // set only the points.
    const std::int64_t requirement = Player::UpgradeNeedXiuwei();
    const Case cases[] = {
        {"free mode", Advert::Free, "Btn_Compensated", requirement},
        {"no advert", Advert::NotSetUp, "Btn_Compensated", 0},
        {"cancelled", Advert::Free, "Btn_Cancel", 0},
    };
    for (const Case& c : cases) {
        ToponAdHelper::ResetForTests();
        SetUpAdvert(c.advert);
        // Starting from zero makes the final points equal to the gain of this case alone.
        PlayerData::Instance().xiuwei = 0;
        PageMessage& page = OpenMessage();
        page.ShowDujieFailedMessageBox();
        EXPECT_TRUE(Part(page, "DujieFailedMessageBox").ActiveSelf()) << c.name;
        ButtonOf(page, std::string("DujieFailedMessageBox/") + c.button).Click();
        EXPECT_EQ(PlayerData::Instance().xiuwei, c.gain) << c.name;
        EXPECT_FALSE(IsShown(page)) << c.name;
        EXPECT_EQ(RewardHandlers(), 0) << c.name;
    }
}

} // namespace
