#include "game/state/challenge_data.h"

#include "engine/prefs/preferences.h"

void ChallengeData::LoadData() {
    TierNumber = engine::PlayerPrefs::GetInt("ChallengeData", 1);
}

void ChallengeData::SaveData() const {
    engine::PlayerPrefs::SetInt("ChallengeData", TierNumber);
}
