#pragma once

#include <cstdint>

namespace cfg {
class Build;
}

// The building screen's rules: what the next level of a building costs,
// when a building is locked, and the upgrade itself. Levels come from
// BuildData (a building without an entry is level 0), points from
// PlayerData.
namespace build_rules {

// NeedBase × S with S = (L + 1)² squared in single precision and truncated
// (exact while L + 1 ≤ 4096). A product beyond the 64-bit range saturates
// at its maximum, which no amount of points ever affords.
std::int64_t UpgradeCost(std::int64_t needBase, int level);
// Locked while the player's level is at most NeedRealm × 10. Only shown:
// the upgrade itself does not test it.
bool IsLocked(int playerLevel, int needRealm);
// The per-second figure of the building after its next level: yield × (L + 1).
std::int64_t XiuweiAfterUpgrade(std::int32_t getXiuwei, int level);
bool CanAfford(std::int64_t points, std::int64_t cost);

enum class UpgradeResult { Upgraded, NotEnoughPoints };
// Pays the cost of the building's next level and raises its level by one
// (entering it with level 1 when the saved map lacks it); with too few
// points nothing changes.
UpgradeResult Upgrade(const cfg::Build& building);

} // namespace build_rules
