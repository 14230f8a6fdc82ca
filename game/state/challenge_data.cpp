/*
 * Keeps the challenge tier under one preference key, with 1 standing in when no value is stored.
 */
#include "game/state/challenge_data.h"

#include <limits>
#include <string>

#include "engine/prefs/preferences.h"
#include "game/state/saved_state_error.h"
#include "game/state/stored_value.h"

void ChallengeData::LoadData() {
    const std::int64_t tier = stored::ReadInt("ChallengeData").value_or(1);
    // Tiers count from 1; anything else was never written by the game.
    if (tier <= 0 || tier > std::numeric_limits<int>::max()) {
        throw SavedStateError("ChallengeData", "tier " + std::to_string(tier) + " is out of range");
    }
    // Assigned only after the range check, so a throw leaves the previous tier in place.
    TierNumber = static_cast<int>(tier);
}

void ChallengeData::SaveData() const {
    engine::PlayerPrefs::SetInt("ChallengeData", TierNumber);
}
