/*
 * Checks the rules of the model directly, without spawning a figure: a test puts the shared
 * records into a known state, calls the model, then reads back the records, the returned result or
 * the announcements raised. A recorder subscribes to the model's events and turns each into a line
 * of text, so a whole sequence can be compared as a list of strings. Events are read straight
 * after the call with no frame run in between, so these tests depend on delivery happening inside
 * the operation.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "corelib/event_handler.h"
#include "framework/event_component.h"
#include "game/state/build_data.h"
#include "game/state/challenge_data.h"
#include "game/state/game_model.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"
#include "game/state/saved_state.h"
#include "game_services/config/tables.h"
#include "tests/support/game_fixture.h"

namespace {

// Writes down every announcement of the model in the order it came.
class Announcements {
public:
    Announcements() {
        Listen<XiuweiChangedArgs>([](const XiuweiChangedArgs& e) {
            return "xiuwei " + std::to_string(e.Delta) + " cause " + std::to_string(static_cast<int>(e.Cause));
        });
        Listen<LevelChangedArgs>([](const LevelChangedArgs& e) { return "level " + std::to_string(e.Level); });
        Listen<BuildLevelChangedArgs>([](const BuildLevelChangedArgs& e) {
            return "build " + std::to_string(e.Building) + " level " + std::to_string(e.Level);
        });
        Listen<TierChangedArgs>([](const TierChangedArgs& e) { return "tier " + std::to_string(e.TierNumber); });
        // This event is recorded without details, so tests read the record itself to learn which
        // value moved.
        Listen<RiguiChangedArgs>([](const RiguiChangedArgs&) { return std::string("rigui"); });
    }

    // Hands over the lines and leaves the list empty, so the next call returns only what was
    // announced since this one.
    std::vector<std::string> Take() { return std::exchange(m_seen, {}); }

private:
    // Subscribes under the event id of Args, so one template serves all the event types. The
    // describe function is copied into the handler because it has to outlive this call.
    template <class Args, class Describe> void Listen(Describe describe) {
        GameEntry::Event().Subscribe(Args::EventId(),
                                     core::EventHandler::FromFunction([this, describe](void*, core::BaseEventArgs& e) {
                                         // Casting to a reference throws on an event of another
                                         // type, so a mismatched id cannot pass unnoticed.
                                         m_seen.push_back(describe(dynamic_cast<Args&>(e)));
                                     }));
    }

    std::vector<std::string> m_seen;
};

// Builds the same text as the XiuweiChangedArgs listener above; the two formats have to change
// together or the comparisons fail.
std::string Points(std::int64_t delta, XiuweiCause cause) {
    return "xiuwei " + std::to_string(delta) + " cause " + std::to_string(static_cast<int>(cause));
}

class GameModelTest : public testsupport::GameTest {
protected:
    // Reset comes last so that its fixed values replace whatever loading put into the records.
    GameModelTest() {
        SavedState::ResetForTests();
        SavedState::Load();
        Reset();
    }
    ~GameModelTest() override { SavedState::ResetForTests(); }

    // Writes the records directly instead of going through the model, so it announces nothing and
    // can run between cases while a recorder is listening. The expected numbers in the tests are
    // worked out from these values. It leaves lastQuitTime alone, so tests that need it set it
    // themselves.
    static void Reset() {
        BuildData::Instance().buildMap.clear();
        BuildData::Instance().buildMap.Item(0).level = 2;
        PlayerData::Instance().level = 5;
        PlayerData::Instance().xiuwei = 100;
        ChallengeData::Instance().TierNumber = 3;
        RiguiData::Instance().remainIdleTime = TimeSpan::FromSeconds(2);
        RiguiData::Instance().quickIdleTime = TimeSpan::FromHours(3);
        RiguiData::Instance().remainAdNumber = 20;
    }

    // Income of one idle second. The factor 2 is the level Reset gives building 0, so the two have
    // to be changed together.
    std::int64_t IdleSecond() const { return 2 * GameEntry::Data().TableMaps()->TBBuild.Get(0).GetXiuwei; }
};

TEST_F(GameModelTest, EveryOperationChangesItsRecordThenAnnouncesIt) {
    struct Case {
        const char* what;
        // May hold its own expectations, which is how a case checks the value an operation
        // returns.
        std::function<void()> operation;
        std::function<bool()> changed;
        // The exact list in order: an extra, missing or swapped announcement fails the case, and
        // an empty list demands silence.
        std::function<std::vector<std::string>()> announced;
    };
    // These references stay valid across cases because Reset changes the fields of the same
    // objects in place.
    const PlayerData& player = PlayerData::Instance();
    const RiguiData& rigui = RiguiData::Instance();
    // Note what the announced amount means at the limits. A gain of INT64_MAX on top of 100 is
    // capped, yet the full amount asked for is announced. A loss of 150 with 100 held announces
    // and returns the 100 really taken. A spending of 101 is refused whole: it returns false,
    // changes nothing and stays silent.
    const std::vector<Case> cases = {
        {"a tap of 0 still announces", [] { GameModel::AddXiuwei(0, XiuweiCause::Tap); },
         [&] { return player.xiuwei == 100; }, [] { return std::vector{Points(0, XiuweiCause::Tap)}; }},
        {"a gain", [] { GameModel::AddXiuwei(7, XiuweiCause::Building); }, [&] { return player.xiuwei == 107; },
         [] { return std::vector{Points(7, XiuweiCause::Building)}; }},
        {"a gain saturates", [] { GameModel::AddXiuwei(INT64_MAX, XiuweiCause::Battle); },
         [&] { return player.xiuwei == INT64_MAX; },
         [] { return std::vector{Points(INT64_MAX, XiuweiCause::Battle)}; }},
        {"a spending of exactly what is held",
         [] { EXPECT_TRUE(GameModel::SubtractXiuwei(100, XiuweiCause::Upgrade)); }, [&] { return player.xiuwei == 0; },
         [] { return std::vector{Points(-100, XiuweiCause::Upgrade)}; }},
        {"a spending of more than is held does nothing",
         [] { EXPECT_FALSE(GameModel::SubtractXiuwei(101, XiuweiCause::Upgrade)); },
         [&] { return player.xiuwei == 100; }, [] { return std::vector<std::string>{}; }},
        {"a loss stops at 0", [] { EXPECT_EQ(GameModel::LoseXiuwei(150, XiuweiCause::Tribulation), 100); },
         [&] { return player.xiuwei == 0; }, [] { return std::vector{Points(-100, XiuweiCause::Tribulation)}; }},
        {"a level", [] { GameModel::RaiseLevel(); }, [&] { return player.level == 6; },
         [] { return std::vector<std::string>{"level 6"}; }},
        {"a building without an entry enters at 1", [] { GameModel::RaiseBuildLevel(4); },
         [] { return BuildData::Instance().buildMap.Level(4) == 1; },
         [] { return std::vector<std::string>{"build 4 level 1"}; }},
        {"a tier", [] { GameModel::AdvanceTier(); }, [] { return ChallengeData::Instance().TierNumber == 4; },
         [] { return std::vector<std::string>{"tier 4"}; }},
        {"an idle second pays, then drains", [] { EXPECT_TRUE(GameModel::TickIdle()); },
         [&] { return player.xiuwei == 100 + IdleSecond() && rigui.remainIdleTime == TimeSpan::FromSeconds(1); },
         [&] {
             // The payment is announced before the drained bank, so a listener to the second event
             // already finds the points added.
             return std::vector<std::string>{Points(IdleSecond(), XiuweiCause::Idle), "rigui"};
         }},
        {"idle time banked", [] { GameModel::AddRemainIdleTime(TimeSpan::FromHours(4)); },
         [&] { return rigui.remainIdleTime == TimeSpan::FromSeconds(2 + 4 * 3600); },
         [] { return std::vector<std::string>{"rigui"}; }},
        {"the time warp grows", [] { GameModel::AddQuickIdleTime(TimeSpan::FromMinutes(10)); },
         [&] { return rigui.quickIdleTime == TimeSpan::FromMinutes(190); },
         [] { return std::vector<std::string>{"rigui"}; }},
        {"an advert used", [] { GameModel::SpendAdvert(); }, [&] { return rigui.remainAdNumber == 19; },
         [] { return std::vector<std::string>{"rigui"}; }},
    };
    Announcements announcements;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same values, so cases can be added or reordered without
        // affecting one another.
        Reset();
        c.operation();
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(announcements.Take(), c.announced());
    }
}

TEST_F(GameModelTest, TheBreakthroughRuleNeedsNoPage) {
    using B = GameModel::Breakthrough;
    struct Case {
        int level;
        std::int64_t points;
        B outcome;
    };
    // Level 19 needs 1477 + 80 = 1557 points, so 1556 falls one short. At level 20 the full
    // requirement is 2296, but the gate opens at half of it, 1148. Level 100 reports the cap
    // however many points are held.
    for (Case c : {Case{19, 1557, B::Ready}, Case{19, 1556, B::NotEnough}, Case{20, 1148, B::GateOpen},
                   Case{20, 1147, B::GateNotEnough}, Case{100, INT64_MAX, B::AtCap}, Case{1, 81, B::Ready},
                   Case{90, 0, B::GateNotEnough}}) {
        PlayerData::Instance().level = c.level;
        PlayerData::Instance().xiuwei = c.points;
        EXPECT_EQ(GameModel::CheckBreakthrough(), c.outcome) << "level " << c.level << ", points " << c.points;
        EXPECT_EQ(PlayerData::Instance().level, c.level) << "the rule changes nothing";
    }
}

TEST_F(GameModelTest, TheOfflineRewardNeedsNoPage) {
    const LocalDateTime now = LocalDateTime::Now();
    const std::int64_t hour = GameEntry::GetBuildRewardXiuweiByMinute(60);
    // With an hourly income of 0 every expected total would be 0 too, and the comparisons below
    // would prove nothing.
    ASSERT_GT(hour, 0);
    struct Case {
        const char* what;
        TimeSpan away;
        std::int64_t hours; // 0: no reward
    };
    // Only whole hours count: 239 minutes pay 3. Less than one hour pays nothing, and longer
    // absences stop at 24.
    const Case cases[] = {
        {"59 minutes", TimeSpan::FromMinutes(59), 0},
        {"exactly an hour", TimeSpan::FromHours(1), 1},
        {"3 hours 59 minutes", TimeSpan::FromMinutes(239), 3},
        {"25 hours", TimeSpan::FromHours(25), 24},
        {"a week", TimeSpan::FromHours(24 * 7), 24},
        {"a last save in the future", TimeSpan::FromHours(-2), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Subtracts the absence by adding its negated ticks; the case of -2 hours therefore puts
        // the last save two hours ahead of now.
        RiguiData::Instance().lastQuitTime = now + TimeSpan(-c.away.Ticks());
        std::optional<GameModel::OfflineReward> reward = GameModel::OfflineRewardAt(now);
        // Stops the test on a mismatch, so the block below runs just for cases that expect a
        // reward.
        ASSERT_EQ(reward.has_value(), c.hours > 0);
        if (reward) {
            EXPECT_EQ(reward->hours, c.hours);
            EXPECT_EQ(reward->total, hour * c.hours);
        }
    }
}

TEST_F(GameModelTest, TheTwoOfflineClaims) {
    const LocalDateTime then = LocalDateTime::Now() + TimeSpan::FromHours(-5);
    // Taken once and passed in, so the stamp can be compared for exact equality instead of within
    // a tolerance.
    const LocalDateTime now = LocalDateTime::Now();
    Announcements announcements;

    RiguiData::Instance().lastQuitTime = then;
    // The amount is given by the caller, not worked out from the absence: 100 held + 300 = 400.
    // This claim also stamps the time, hence the second announcement.
    GameModel::ClaimOfflineReward(300, GameModel::OfflineClaim::Single, now);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 400);
    EXPECT_EQ(RiguiData::Instance().lastQuitTime, now) << "the absence is counted from the claim";
    EXPECT_EQ(announcements.Take(), (std::vector<std::string>{Points(300, XiuweiCause::OfflineClaim), "rigui"}));

    Reset();
    RiguiData::Instance().lastQuitTime = then;
    // Pays twice the amount, 100 + 600 = 700, and leaves the time untouched, so just the points
    // are announced.
    GameModel::ClaimOfflineReward(300, GameModel::OfflineClaim::Double, now);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 700);
    EXPECT_EQ(RiguiData::Instance().lastQuitTime, then) << "the next save restamps it";
    EXPECT_EQ(announcements.Take(), (std::vector<std::string>{Points(600, XiuweiCause::OfflineClaim)}));
}

TEST_F(GameModelTest, WithoutAnEventComponentTheRecordsStillChange) {
    // Both the game's entry point and the framework's are reset, leaving no event component to
    // announce through; the records must change regardless, 100 + 5 and level 5 to 6.
    GameEntry::ResetForTests();
    TamsuFramework::Runtime::GameEntry::ResetForTests();
    GameModel::AddXiuwei(5, XiuweiCause::Tap);
    GameModel::RaiseLevel();
    EXPECT_EQ(PlayerData::Instance().xiuwei, 105);
    EXPECT_EQ(PlayerData::Instance().level, 6);
}

} // namespace
