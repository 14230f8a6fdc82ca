/*
 * Checks the challenge rules as pure functions of the tier, including tiers that ordinary play
 * does not start from: zero, negative ones and the ends of the 32-bit range.
 */
#include "game/state/challenge_rules.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

// The product wraps instead of saturating: 214748365 * 10 is 2147483650, which less 2^32 gives
// -2147483646.
TEST(ChallengeRulesTest, EnemyHpIsTenATierWrappingIn32Bits) {
    struct Case {
        std::int32_t tier;
        std::int32_t hp;
    };
    for (Case c : {Case{1, 10}, Case{7, 70}, Case{0, 0}, Case{-3, -30}, Case{214748364, 2147483640},
                   Case{214748365, -2147483646}, Case{INT_MAX, -10}, Case{INT_MIN, 0}}) {
        EXPECT_EQ(ChallengeRules::EnemyHp(c.tier), c.hp) << c.tier;
    }
}

// Rows run from high to low with the current tier in the middle, as 8, 7, 6 for tier 7. Tier 1
// keeps 3, 2, 1 and is entered from the low row instead. At the largest tier the upper neighbour
// stays at the maximum.
TEST(ChallengeRulesTest, RowsShowTheCurrentTierWithItsNeighbours) {
    struct Case {
        std::int32_t tier;
        std::array<std::int32_t, 3> tiers;
        bool midEnter, pass, lowEnter;
    };
    for (Case c : {Case{1, {3, 2, 1}, false, false, true}, Case{2, {3, 2, 1}, true, true, false},
                   Case{7, {8, 7, 6}, true, true, false}, Case{0, {2, 1, 0}, false, false, true},
                   Case{INT_MAX, {INT_MAX, INT_MAX, INT_MAX - 1}, true, true, false}}) {
        const ChallengeRules::Rows rows = ChallengeRules::RowsFor(c.tier);
        EXPECT_EQ(rows.tiers, c.tiers) << c.tier;
        EXPECT_EQ(rows.midEnter, c.midEnter) << c.tier;
        EXPECT_EQ(rows.pass, c.pass) << c.tier;
        EXPECT_EQ(rows.lowEnter, c.lowEnter) << c.tier;
    }
}

} // namespace
