#pragma once

#include <cstdint>

// The sums the economy is made of, from the saved state and the building
// table, at 64-bit width and saturating.
namespace economy {

// Level of building 0 (L0) and its yield (G0); 0 when the table lacks the row.
int MeditationLevel();
std::int64_t MeditationYield();
// One tap: L0. One idle second: L0 × G0.
std::int64_t TapReward();
std::int64_t IdleSecondReward();
// The idle income of `minute` minutes: minute × L0 × G0 × 60 (what
// GameEntry.GetBuildRewardXiuweiByMinute answers).
std::int64_t IdleIncomeOfMinutes(int minute);

} // namespace economy
