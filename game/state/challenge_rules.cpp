/*
 * Derives what a challenge tier shows, pays and sets as enemy strength, and settles a won battle.
 * The current tier is read from ChallengeData and its reward from the challenge table, while the
 * changes to points and tier go through GameModel.
 */
#include "game/state/challenge_rules.h"

#include <limits>
#include <string>

#include "framework/log.h"
#include "game/state/challenge_data.h"
#include "game/state/game_model.h"
#include "game_services/config/tables.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

namespace ChallengeRules {

namespace {

// Tiers near the top of the int range still name rows without overflowing.
std::int32_t Step(std::int32_t tier, std::int32_t by) {
    std::int32_t result = 0;
    if (__builtin_add_overflow(tier, by, &result)) {
        return by > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    }
    return result;
}

} // namespace

std::int32_t EnemyHp(std::int32_t tier) {
    // Tier 7 gives 70; tier 214748365 gives 2147483650, which wraps to -2147483646.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tier) * 10u);
}

Rows RowsFor(std::int32_t tier) {
    Rows rows;
    if (tier >= 2) {
        // Tier 5 lists 6, 5, 4 with the current tier in the middle. Tier 1 lists 3, 2, 1 with it
        // at the bottom, so no tier 0 appears.
        rows.tiers = {Step(tier, 1), tier, Step(tier, -1)};
        rows.midEnter = true;
        rows.pass = true;
    } else {
        rows.tiers = {Step(tier, 2), Step(tier, 1), tier};
        rows.lowEnter = true;
    }
    return rows;
}

std::optional<std::int64_t> Reward(std::int32_t tier) {
    const cfg::Tables* tables = GameEntry::Data().TableMaps();
    const cfg::Challenge* row = tables != nullptr ? tables->TBChallenge.GetOrDefault(tier) : nullptr;
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->Reward;
}

std::int64_t PayWin() {
    ChallengeData& challenge = ChallengeData::Instance();
    const std::int32_t tier = challenge.TierNumber;
    std::int64_t reward = 0;
    // The reward is looked up before AdvanceTier, which changes the same record; afterwards it
    // would be the next tier's.
    if (std::optional<std::int64_t> row = Reward(tier)) {
        reward = *row;
    } else {
        Log::Error("tbchallenge has no tier " + std::to_string(tier) + ": the win pays 0");
    }
    GameModel::AddXiuwei(reward, XiuweiCause::Battle);
    GameModel::AdvanceTier();
    return reward;
}

} // namespace ChallengeRules
