/*
 * Hands SaveAndReport and economy::IdleIncomeOfMinutes to GameEntry as callbacks, so a save
 * requested there also reports its failures.
 */
#include "game/flow/game_entry_operations.h"

#include "game/flow/save_report.h"
#include "game/state/economy.h"
#include "game_services/game_entry.h"

void InstallGameEntryOperations() {
    GameEntry::InstallGameOperations({
        .saveModelData = SaveAndReport,
        .buildRewardXiuweiByMinute = economy::IdleIncomeOfMinutes,
    });
}
