/*
 * Moves four record singletons to and from the preference store behind one flag. Load raises the
 * flag only after the last record is filled, and Save writes nothing while it is down.
 */
#include "game/state/saved_state.h"

#include "engine/prefs/preferences.h"
#include "framework/log.h"
#include "game/state/build_data.h"
#include "game/state/challenge_data.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"

namespace {
bool g_loaded = false;
}

void SavedState::Load() {
    // Lowered first, so a reload that throws halfway blocks saving even when an earlier load had
    // succeeded.
    g_loaded = false;
    BuildData::Instance().LoadData();
    ChallengeData::Instance().LoadData();
    PlayerData::Instance().LoadData();
    RiguiData::Instance().LoadData();
    g_loaded = true;
}

bool SavedState::IsLoaded() {
    return g_loaded;
}

// Resets memory only; the stored preferences stay for the next Load.
void SavedState::ResetForTests() {
    g_loaded = false;
    PlayerData::Instance() = PlayerData();
    BuildData::Instance().buildMap.clear();
    ChallengeData::Instance().TierNumber = 0;
    RiguiData::Instance() = RiguiData();
}

bool SavedState::Save() {
    if (!g_loaded) {
        Log::Error("保存被拒绝: the saved state has not been loaded");
        return false;
    }
    BuildData::Instance().SaveData();
    ChallengeData::Instance().SaveData();
    PlayerData::Instance().SaveData();
    RiguiData::Instance().SaveData();
    return engine::PlayerPrefs::Save();
}
