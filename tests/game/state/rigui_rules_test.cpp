/*
 * Checks the rules behind the adverts rewards and the text shown for a duration. ApplyQuickIdle
 * pays the income of quickIdleTime into PlayerData and lengthens that span, while
 * ApplyIncreaseIdleTime adds to remainIdleTime; both take one from remainAdNumber and write the
 * store at once. The fixture loads a first-run state into shared singletons, the tests change them
 * in place, and results are read from memory or through a second PreferenceStore opened on the
 * same file.
 */
#include <limits>

#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "game/state/build_data.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"
#include "game/state/rigui_rules.h"
#include "game/state/saved_state.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(RiguiRulesTest, DurationsReadAsWholeHoursAndMinutes) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Hours are not folded into days and leftover seconds are dropped, so 59 min 59 s reads as 59
    // minutes. A tick is 100 ns, so -5,000,000 ticks is half a second below zero and must read as
    // zero, with no minus sign.
    const Case cases[] = {
        {TimeSpan(), "0小时0分"},
        {TimeSpan::FromHours(26) + TimeSpan::FromMinutes(30), "26小时30分"},
        {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "0小时59分"},
        {TimeSpan::FromHours(3), "3小时0分"},
        {TimeSpan(-5'000'000), "0小时0分"}, // the bank's last tick leaves it just below zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rigui_rules::HoursAndMinutes(c.span), c.text) << c.span.ToString();
    }
}

class RiguiRewardTest : public testsupport::GameTest {
protected:
    // The level is set after Load, which puts building 0 at level 1 on an empty store and would
    // overwrite it.
    RiguiRewardTest() {
        SavedState::ResetForTests();
        SavedState::Load();
        BuildData::Instance().buildMap.Item(0).level = 3;
    }
    ~RiguiRewardTest() override { SavedState::ResetForTests(); }

    // Expected pay comes from the game's own income function, so these tests pin the minutes
    // handed to it, not the income formula.
    static std::int64_t IncomeOf(int minutes) { return GameEntry::GetBuildRewardXiuweiByMinute(minutes); }
};

TEST_F(RiguiRewardTest, EachWarpPaysItsDurationAndGrowsItByTenMinutes) {
    RiguiData& rigui = RiguiData::Instance();
    ASSERT_EQ(rigui.quickIdleTime, TimeSpan::FromHours(3));
    const TimeSpan bank = rigui.remainIdleTime;

    // The pay is for the span as it stood before the growth: 180 minutes first, then 190.
    EXPECT_EQ(rigui_rules::ApplyQuickIdle(), IncomeOf(180));
    EXPECT_EQ(rigui_rules::HoursAndMinutes(rigui.quickIdleTime), "3小时10分");
    EXPECT_EQ(rigui_rules::ApplyQuickIdle(), IncomeOf(190));
    EXPECT_EQ(PlayerData::Instance().xiuwei, IncomeOf(180) + IncomeOf(190));
    EXPECT_EQ(rigui.remainIdleTime, bank) << "a warp leaves the bank alone";
    EXPECT_EQ(rigui.remainAdNumber, RiguiData::AdvertsPerRun - 2);

    rigui.quickIdleTime = TimeSpan::FromMinutes(90) + TimeSpan::FromSeconds(59);
    EXPECT_EQ(rigui_rules::ApplyQuickIdle(), IncomeOf(90));
}

TEST_F(RiguiRewardTest, IdleTimeAddsFourHoursAndOnlyThat) {
    RiguiData& rigui = RiguiData::Instance();
    const TimeSpan warp = rigui.quickIdleTime;
    PlayerData::Instance().xiuwei = 7;
    rigui_rules::ApplyIncreaseIdleTime();
    EXPECT_EQ(rigui.remainIdleTime, TimeSpan::FromHours(4));
    EXPECT_EQ(rigui.quickIdleTime, warp);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 7);
    EXPECT_EQ(rigui.remainAdNumber, RiguiData::AdvertsPerRun - 1);
}

TEST_F(RiguiRewardTest, ARewardIsSavedAtOnceAndTheLastAdvertEndsTheAllowance) {
    RiguiData& rigui = RiguiData::Instance();
    rigui.remainAdNumber = 1;
    EXPECT_TRUE(rigui_rules::AdvertsLeft());
    rigui_rules::ApplyIncreaseIdleTime();
    EXPECT_FALSE(rigui_rules::AdvertsLeft());
    {
        // What the next run would read, before any periodic save.
        engine::PreferenceStore file(dataDir.Path() / engine::Preferences::FileName);
        EXPECT_EQ(file.GetString("remainIdleTime"), "04:00:00");
        EXPECT_EQ(file.GetInt("remainAdNumber"), 0);
    }
    // With the count at 0 the warp still applies and the span grows from 3:00 to 3:10, so
    // AdvertsLeft is a separate check.
    const std::int64_t paid = rigui_rules::ApplyQuickIdle();
    engine::PreferenceStore file(dataDir.Path() / engine::Preferences::FileName);
    EXPECT_EQ(file.GetString("quickIdleTime"), "03:10:00");
    EXPECT_EQ(file.GetString("xiuwei64"), std::to_string(paid));
}

TEST_F(RiguiRewardTest, BanksSavedAtTheLargestSpanStayThereThroughTheirRewards) {
    // The text form reads back the largest span, so a save may hold it.
    const TimeSpan largest(std::numeric_limits<std::int64_t>::max());
    RiguiData& rigui = RiguiData::Instance();
    rigui.remainIdleTime = largest;
    rigui.quickIdleTime = largest;
    // Adding four hours, then ten minutes, to a full 64-bit count must stop at the maximum; a
    // wrapped sum would turn the bank negative.
    rigui_rules::ApplyIncreaseIdleTime();
    rigui_rules::ApplyQuickIdle();
    EXPECT_EQ(rigui.remainIdleTime, largest);
    EXPECT_EQ(rigui.quickIdleTime, largest);
    engine::PreferenceStore file(dataDir.Path() / engine::Preferences::FileName);
    EXPECT_EQ(TimeSpan::Parse(file.GetString("remainIdleTime")), largest);
}

} // namespace
