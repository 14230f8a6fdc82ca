/*
 * Multiplies the level of building 0 by its table yield to get the idle income, and uses the level
 * alone for a tap.
 */
#include "game/state/economy.h"

#include "game/state/build_data.h"
#include "game/state/saturating.h"
#include "game_services/config/tables.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

namespace economy {

int MeditationLevel() {
    return BuildData::Instance().MeditationLevel();
}

std::int64_t MeditationYield() {
    const cfg::Build* row = GameEntry::Data().TableMaps()->TBBuild.GetOrDefault(0);
    return row != nullptr ? row->GetXiuwei : 0;
}

std::int64_t TapReward() {
    return MeditationLevel();
}

std::int64_t IdleSecondReward() {
    return points::Mul(MeditationLevel(), MeditationYield());
}

std::int64_t IdleIncomeOfMinutes(int minute) {
    // Level 3 with a yield of 2 earns 6 a second, so 5 minutes give 5 × 6 × 60 = 1800.
    return points::Mul(points::Mul(minute, IdleSecondReward()), 60);
}

} // namespace economy
