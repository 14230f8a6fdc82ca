/*
 * Pins down the arithmetic of building upgrades and then the upgrade itself. The first tests call
 * the pure rules with numbers at the edges of 32 and 64 bits and need no game state. The fixture
 * tests load the saved state, set points and building levels, and check that an upgrade changes
 * both or neither.
 */
#include <limits>

#include "game/state/build_data.h"
#include "game/state/build_rules.h"
#include "game/state/player_data.h"
#include "game/state/saved_state.h"
#include "game_services/config/build.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();

// The cost is the base times the square of the level plus one: base 10 at level 9 costs 10 * 100 =
// 1000. At level -3 the square is that of -2, so the cost is 40.
TEST(BuildRulesTest, TheCostIsTheBaseTimesTheSinglePrecisionSquare) {
    struct Case {
        std::int64_t needBase;
        int level;
        std::int64_t cost;
    };
    const float square4097 = 4097.0f * 4097.0f;
    const Case cases[] = {
        {10, 0, 10},
        {10, 1, 40},
        {10, 9, 1000},
        {1, 4095, 4096LL * 4096},
        // 4097² = 16,785,409 is not a float: the square rounds to 16,785,408.
        {1, 4096, static_cast<std::int64_t>(square4097)},
        {3, 4096, 3 * static_cast<std::int64_t>(square4097)},
        {0, 7, 0},
        {10, -3, 40},
        // Beyond the 64-bit range the cost saturates.
        {Max / 2, 1, Max},
        {20'000'000, 2'000'000'000, Max},
        {1, std::numeric_limits<int>::max(), Max},
    };
    // The rows above use the computed square, so this fixes its value apart from the rule under
    // test; exact integer arithmetic would give one more.
    EXPECT_EQ(static_cast<std::int64_t>(square4097), 16'785'408);
    for (const Case& c : cases) {
        EXPECT_EQ(build_rules::UpgradeCost(c.needBase, c.level), c.cost) << c.needBase << " at level " << c.level;
    }
}

TEST(BuildRulesTest, LocksYieldsAndAffordability) {
    struct Lock {
        int playerLevel;
        int needRealm;
        bool locked;
    };
    // Each realm spans ten levels, and a building opens at the first level after them: realm 1 is
    // locked at level 10 and open at 11, realm 9 opens at 91. Realm 0 is open from level 1.
    for (Lock c : {Lock{1, 0, false}, Lock{100, 0, false}, Lock{1, 1, true}, Lock{10, 1, true}, Lock{11, 1, false},
                   Lock{90, 9, true}, Lock{91, 9, false}}) {
        EXPECT_EQ(build_rules::IsLocked(c.playerLevel, c.needRealm), c.locked)
            << "level " << c.playerLevel << ", realm " << c.needRealm;
    }
    // The yield shown is that of the next level, so 2 at level 0 gives 2 * 1.
    EXPECT_EQ(build_rules::XiuweiAfterUpgrade(2, 0), 2);
    EXPECT_EQ(build_rules::XiuweiAfterUpgrade(2'000'000'000, 2'000'000'000), 4'000'000'002'000'000'000);
    // The next level after the largest int is 2,147,483,648, so the level must be widened to 64
    // bits before one is added.
    EXPECT_EQ(build_rules::XiuweiAfterUpgrade(2'000'000'000, std::numeric_limits<int>::max()),
              2'000'000'000LL * 2'147'483'648LL);
    // Holding exactly the cost is enough.
    EXPECT_TRUE(build_rules::CanAfford(40, 40));
    EXPECT_FALSE(build_rules::CanAfford(39, 40));
    EXPECT_FALSE(build_rules::CanAfford(Max, Max)) << "a saturated cost is never affordable";
}

// Clears the saved state before loading it, so nothing carries over from an earlier test. The
// destructor clears it again while the base fixture still exists, as a derived destructor runs
// first.
class BuildUpgradeTest : public testsupport::GameTest {
protected:
    BuildUpgradeTest() {
        SavedState::ResetForTests();
        SavedState::Load();
    }
    ~BuildUpgradeTest() override { SavedState::ResetForTests(); }
};

TEST_F(BuildUpgradeTest, EnoughPointsUpgradeOnePointLessChangesNothing) {
    const cfg::Build& row = GameEntry::Data().TableMaps()->TBBuild.Get(1);
    BuildMap& map = BuildData::Instance().buildMap;
    map.Item(1).level = 1;
    // At level 1 the next level is 2, and its square makes the cost four times the base.
    const std::int64_t cost = row.NeedBase * 4;

    PlayerData::Instance().xiuwei = cost - 1;
    EXPECT_EQ(build_rules::Upgrade(row), build_rules::UpgradeResult::NotEnoughPoints);
    // A refused upgrade must leave the points as well as the level alone, so payment cannot come
    // before the check.
    EXPECT_EQ(PlayerData::Instance().xiuwei, cost - 1);
    EXPECT_EQ(map.Level(1), 1);

    PlayerData::Instance().xiuwei = cost;
    EXPECT_EQ(build_rules::Upgrade(row), build_rules::UpgradeResult::Upgraded);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0);
    EXPECT_EQ(map.Level(1), 2);
}

// A building with no entry counts as level 0, so the price is the plain base. The upgrade then
// adds the entry under the building's own id, at level 1.
TEST_F(BuildUpgradeTest, ABuildingTheSavedMapLacksStartsAtLevelZero) {
    BuildMap& map = BuildData::Instance().buildMap;
    map.clear();
    const cfg::Build& row = GameEntry::Data().TableMaps()->TBBuild.Get(3);
    PlayerData::Instance().xiuwei = row.NeedBase;
    EXPECT_EQ(build_rules::Upgrade(row), build_rules::UpgradeResult::Upgraded);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(0).first, 3);
    EXPECT_EQ(map.Level(3), 1);
}

} // namespace
