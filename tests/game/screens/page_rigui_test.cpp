/*
 * Tests the page where watching an advert either pays a stretch of idle income at once or adds 4
 * hours to the bank of idle time. The tests set the bank and the adverts left in the shared data,
 * press a button and compare the page's texts, the result box and the data. A press that shows an
 * advert leaves one reward handler waiting, and the reward applies when the advert ends, even if
 * the page has closed by then. Counting those handlers shows that no wait is doubled or left
 * behind.
 */
#include "game/screens/page_rigui.h"

#include <chrono>
#include <string>

#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "game/state/build_data.h"
#include "game/state/game_model.h"
#include "game/state/rigui_data.h"
#include "tests/game/screens/build_rigui_fixture.h"

namespace {

using namespace std::chrono_literals;
using screentest::BuildRiguiTest;

class PageRiguiTest : public BuildRiguiTest {
protected:
    void Press(PageRigui& page, const char* button) { ButtonOf(page, FindPath(page, button)).Click(); }
    // Looks for the button inside the two cards first and falls back to the bare name, so tests
    // can name a button without knowing which card holds it.
    static std::string FindPath(PageRigui& page, const char* button) {
        for (const char* card : {"Window/QuickIdleCard/", "Window/IncreaseIdleTimeCard/"}) {
            if (page.GetObject().Find(std::string(card) + button) != nullptr) {
                return std::string(card) + button;
            }
        }
        return button;
    }
    // Joins the three labels with bars, so one comparison covers them all and a failure prints the
    // whole display.
    std::string Texts(PageRigui& page) {
        return TextOf(page, "Window/Info/Tex_RemainTime") + "|" + TextOf(page, "Window/Info/Tex_QuickIdleTime") + "|" +
               TextOf(page, "Window/Info/Tex_AdNumber");
    }
    // Uses the game's own calculation at the current building levels, so the tests check how many
    // minutes are paid and not the formula itself.
    static std::int64_t IncomeOf(int minutes) { return GameEntry::GetBuildRewardXiuweiByMinute(minutes); }
};

// Hours are a total and do not turn into days, so 26 hours 30 minutes reads 26 and 30. Seconds are
// dropped, so 59:59 reads 0 hours 59 minutes.
TEST_F(PageRiguiTest, TheTextsShowTheBanksAndTheAdvertsLeft) {
    struct Case {
        TimeSpan bank;
        int adverts;
        const char* texts;
    };
    const Case cases[] = {
        {TimeSpan(), 20,
         "目前可用挂机时长:<color=green>0小时0分</color>|目前时光跃迁效果:<color=blue>3小时0分</"
         "color>|剩余广告次数:20"},
        {TimeSpan::FromHours(26) + TimeSpan::FromMinutes(30), 3,
         "目前可用挂机时长:<color=green>26小时30分</color>|目前时光跃迁效果:<color=blue>3小时0分</"
         "color>|剩余广告次数:3"},
        {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), 0,
         "目前可用挂机时长:<color=green>0小时59分</color>|目前时光跃迁效果:<color=blue>3小时0分</"
         "color>|剩余广告次数:0"},
    };
    for (const Case& c : cases) {
        // Data is written before the page opens, as opening is what brings the labels up to date
        // here.
        RiguiData::Instance().remainIdleTime = c.bank;
        RiguiData::Instance().remainAdNumber = c.adverts;
        EXPECT_EQ(Texts(OpenRigui()), c.texts);
    }
}

TEST_F(PageRiguiTest, TheBankFollowsTheIdleTicksWhileOpenAndAHiddenPageCatchesUp) {
    RiguiData::Instance().remainIdleTime = TimeSpan::FromHours(2);
    PageRigui& page = OpenRigui();
    // One idle tick takes a minute from the bank, so 2 hours becomes 1 hour 59 minutes and the
    // open page shows it straight away.
    ASSERT_TRUE(GameModel::TickIdle());
    EXPECT_EQ(TextOf(page, "Window/Info/Tex_RemainTime"), "目前可用挂机时长:<color=green>1小时59分</color>");

    GameEntry::UI().CloseUI<PageRigui>();
    RiguiData::Instance().remainIdleTime = TimeSpan::FromMinutes(30);
    ASSERT_TRUE(GameModel::TickIdle());
    EXPECT_EQ(TextOf(page, "Window/Info/Tex_RemainTime"), "目前可用挂机时长:<color=green>1小时59分</color>")
        << "a hidden page does not listen";
    // The tick taken while hidden was not lost: the bank went from 30 to 29 minutes, and opening
    // the page reads the current value.
    EXPECT_EQ(TextOf(OpenRigui(), "Window/Info/Tex_RemainTime"), "目前可用挂机时长:<color=green>0小时29分</color>");
}

// Each quick idle press pays the present length and then lengthens the next by 10 minutes: 180 is
// paid first, then 190. Both buttons draw on the same adverts, so three presses go from 20 to 17.
TEST_F(PageRiguiTest, FreeModePaysEachPressAtOnceAndShowsItsBox) {
    SetUpAdvert(Advert::Free);
    // Raised before the page opens so that each expected income below is worked out at the same
    // building level.
    BuildData::Instance().buildMap.Item(0).level = 2;
    PageRigui& page = OpenRigui();

    Press(page, "Btn_QuickIdle");
    EXPECT_EQ(PlayerData::Instance().xiuwei, IncomeOf(180));
    EXPECT_EQ(ResultBox(), "时光跃迁|快速修炼成功，获得修为" + std::to_string(IncomeOf(180)) + "点");
    EXPECT_EQ(Texts(page), "目前可用挂机时长:<color=green>0小时0分</color>|目前时光跃迁效果:<color=blue>3小时10分</"
                           "color>|剩余广告次数:19");
    ConfirmResultBox();
    EXPECT_EQ(ResultBox(), "");

    Press(page, "Btn_IncreaseIdleTime");
    EXPECT_EQ(ResultBox(), "挂机时长|注灵成功，增加4小时挂机时长");
    EXPECT_EQ(RiguiData::Instance().remainIdleTime, TimeSpan::FromHours(4));
    EXPECT_EQ(PlayerData::Instance().xiuwei, IncomeOf(180)) << "idle time pays no points";
    ConfirmResultBox();

    Press(page, "Btn_QuickIdle");
    EXPECT_EQ(PlayerData::Instance().xiuwei, IncomeOf(180) + IncomeOf(190));
    EXPECT_EQ(RiguiData::Instance().remainAdNumber, 17);
    EXPECT_EQ(RewardHandlers(), 0) << "every handler ended its wait";

    // Saved at once: the next run reads the rewards without a periodic save.
    engine::PreferenceStore file(dataDir.Path() / engine::Preferences::FileName);
    // Still 4 hours, since only the one idle time press adds to the bank. The quick idle length
    // has grown twice, from 180 to 200 minutes, which is stored as 03:20:00.
    EXPECT_EQ(file.GetString("remainIdleTime"), "04:00:00");
    EXPECT_EQ(file.GetString("quickIdleTime"), "03:20:00");
    EXPECT_EQ(file.GetInt("remainAdNumber"), 17);
}

// The two buttons share one daily allowance. Once it reaches 0, either press gives only the toast,
// with no result box, no waiting handler and no change to the bank, points or count.
TEST_F(PageRiguiTest, TheLastAdvertEndsBothButtons) {
    SetUpAdvert(Advert::Free);
    RiguiData::Instance().remainAdNumber = 1;
    PageRigui& page = OpenRigui();
    Press(page, "Btn_IncreaseIdleTime");
    EXPECT_EQ(TextOf(page, "Window/Info/Tex_AdNumber"), "剩余广告次数:0");
    ConfirmResultBox();
    // Taken after the last paid press, so the bank's 4 new hours are part of the value that must
    // stay unchanged.
    const TimeSpan bank = RiguiData::Instance().remainIdleTime;
    for (const char* button : {"Btn_QuickIdle", "Btn_IncreaseIdleTime"}) {
        Press(page, button);
        EXPECT_EQ(Toast(), "今日广告已达上限!") << button;
        EXPECT_EQ(ResultBox(), "") << button;
        EXPECT_EQ(RewardHandlers(), 0) << button;
    }
    EXPECT_EQ(RiguiData::Instance().remainIdleTime, bank);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0);
    EXPECT_EQ(RiguiData::Instance().remainAdNumber, 0);
}

// A press with no video ready must not subscribe. Otherwise the two early quick idle presses would
// be paid together with the later idle time press by a single reward.
TEST_F(PageRiguiTest, APressWithNoVideoLeavesNoHandlerBehind) {
    SetUpAdvert(Advert::LoadingThenShown);
    PageRigui& page = OpenRigui();
    // No video yet: nothing shows, nothing waits, and pressing again is no
    // double subscription.
    Press(page, "Btn_QuickIdle");
    Press(page, "Btn_QuickIdle");
    EXPECT_EQ(RewardHandlers(), 0);
    ElapseUntilLoaded();

    Press(page, "Btn_IncreaseIdleTime");
    // Exactly one handler waits now, that of the button pressed once the video was ready.
    EXPECT_EQ(RewardHandlers(), 1);
    Elapse(15s);
    EXPECT_EQ(RiguiData::Instance().remainIdleTime, TimeSpan::FromHours(4)) << "one reward, of the button pressed";
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0) << "no time warp from the earlier presses";
    EXPECT_EQ(RiguiData::Instance().remainAdNumber, 19);
    EXPECT_EQ(RewardHandlers(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The reward belongs to the press that showed the video, not to the page: closing the page in
// between loses nothing, and the payout does not reopen it.
TEST_F(PageRiguiTest, ARewardStillAppliesWhenThePageWasClosedAndOnlyOnce) {
    SetUpAdvert(Advert::Shown);
    ElapseUntilLoaded();
    PageRigui& page = OpenRigui();
    Press(page, "Btn_QuickIdle");
    // The video is still open: the other button gets none, and the one
    // showing pays the press it was shown for.
    Press(page, "Btn_IncreaseIdleTime");
    EXPECT_EQ(RewardHandlers(), 1);
    GameEntry::UI().CloseUI<PageRigui>();
    Elapse(15s);
    // A second stretch of the same length gives any leftover handler or repeated reward the chance
    // to pay again before the points are read.
    Elapse(15s);
    EXPECT_EQ(PlayerData::Instance().xiuwei, IncomeOf(180));
    // An empty bank proves that the idle time press made while the video was open had no effect.
    EXPECT_EQ(RiguiData::Instance().remainIdleTime, TimeSpan());
    EXPECT_EQ(RiguiData::Instance().remainAdNumber, 19);
    EXPECT_EQ(ResultBox(), "时光跃迁|快速修炼成功，获得修为" + std::to_string(IncomeOf(180)) + "点");
    EXPECT_FALSE(IsShown(page));
    EXPECT_EQ(RewardHandlers(), 0);
}

} // namespace
