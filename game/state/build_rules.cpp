/*
 * Prices a building's next level and carries out the purchase. Upgrade takes the current level
 * from BuildData, turns it into a cost and holds that against the points in PlayerData. It then
 * pays before it raises, both through GameModel, so listeners hear of the points first and the
 * level second.
 */
#include "game/state/build_rules.h"

#include <limits>

#include "game/state/build_data.h"
#include "game/state/game_model.h"
#include "game/state/player_data.h"
#include "game/state/saturating.h"
#include "game_services/config/build.h"

namespace build_rules {

namespace {
constexpr std::int64_t Unaffordable = std::numeric_limits<std::int64_t>::max();
}

std::int64_t UpgradeCost(std::int64_t needBase, int level) {
    if (level == std::numeric_limits<int>::max()) {
        return Unaffordable; // no level above it to buy
    }
    // Level 2 gives next = 3 and square = 9, so a needBase of 100 costs 900.
    const auto next = static_cast<float>(static_cast<std::int64_t>(level) + 1);
    const std::int64_t square = points::FromFloat(next * next);
    return points::Mul(needBase, square);
}

bool IsLocked(int playerLevel, int needRealm) {
    return static_cast<std::int64_t>(playerLevel) <= static_cast<std::int64_t>(needRealm) * 10;
}

std::int64_t XiuweiAfterUpgrade(std::int32_t getXiuwei, int level) {
    return points::Mul(getXiuwei, static_cast<std::int64_t>(level) + 1);
}

bool CanAfford(std::int64_t points, std::int64_t cost) {
    // Refusing the sentinel by name matters when the points themselves stand at the 64-bit maximum
    // and would otherwise equal it.
    return cost != Unaffordable && points >= cost;
}

UpgradeResult Upgrade(const cfg::Build& building) {
    const std::int64_t cost = UpgradeCost(building.NeedBase, BuildData::Instance().buildMap.Level(building.ID));
    if (!CanAfford(PlayerData::Instance().xiuwei, cost)) {
        return UpgradeResult::NotEnoughPoints;
    }
    GameModel::SubtractXiuwei(cost, XiuweiCause::Upgrade);
    GameModel::RaiseBuildLevel(building.ID);
    return UpgradeResult::Upgraded;
}

} // namespace build_rules
