/*
 * Hands GameEntry two callbacks: one saves the state, the other computes idle income for a number
 * of minutes.
 */
#include "game/state/game_entry_operations.h"

#include "game/state/economy.h"
#include "game/state/saved_state.h"
#include "game_services/game_entry.h"

void InstallGameEntryOperations() {
    GameEntry::InstallGameOperations({
        .saveModelData = [] { SavedState::Save(); },
        .buildRewardXiuweiByMinute = economy::IdleIncomeOfMinutes,
    });
}
