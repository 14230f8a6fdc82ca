#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The rules of the challenge tiers, kept apart from the challenge screen
// and the battle so that both read them the same way.
namespace ChallengeRules {

// The enemy's hit points for `tier`: ten a tier, the 32-bit product wrapping
// as the stored int always has (computed unsigned, so never an overflow).
std::int32_t EnemyHp(std::int32_t tier);

// What the challenge screen shows for the current tier: the tiers of the
// top, middle and low rows, and which enter button and mark are shown.
struct Rows {
    std::array<std::int32_t, 3> tiers{}; // top, middle, low
    bool midEnter = false;
    bool pass = false;
    bool lowEnter = false;
};
Rows RowsFor(std::int32_t tier);

// The points a tier pays, or none when the challenge table lacks the tier
// (past its end, or a tier of 0 or below).
std::optional<std::int64_t> Reward(std::int32_t tier);

// The current tier was won: pays its reward into the points and moves on
// to the next tier. A tier the table lacks pays 0 and logs one line, so the
// battle can still be left. Returns what was paid.
std::int64_t PayWin();

} // namespace ChallengeRules
