/*
 * Runs the main game between two changes of procedure. Entry loads the scene and the home screen
 * in a coroutine, while updates poll two flags and change procedure once one is set. The battle
 * flag is raised by the EnterBattle event; the tribulation flag is a public member that this class
 * just clears and reads. The event handler records a request and no more, so the change itself
 * happens in OnUpdate, where the procedure owner is at hand.
 */
#include "game/flow/procedure_game.h"

#include "corelib/var_int.h"
#include "engine/assets/asset_package_system.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "game/flow/fatal_error.h"
#include "game/battle/battle_events.h"
#include "game/battle/procedure_battle.h"
#include "game/screens/page_main.h"
#include "game/screens/page_message.h"
#include "game/state/challenge_data.h"
#include "game/state/challenge_rules.h"
#include "game/tribulation/procedure_dujie.h"
#include "game_services/game_entry.h"

void ProcedureGame::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureState::OnEnter(procedureOwner);
    EnterAsync().Forget();
}

engine::Task<void> ProcedureGame::EnterAsync() {
    Log::Info("进入 Game流程");
    // Cleared on entry, since a flag left over from an earlier visit would leave the procedure
    // again on the next update.
    m_isStartDujie = false;
    m_isEnterBattle = false;
    std::string failed;
    try {
        co_await GameEntry::Res().LoadSceneAsync("Game", engine::SceneLoadMode::Additive);
        GameEntry::UI().OpenUI<PageMain>(UILayerType::Middle);
    } catch (const std::exception& e) {
        failed = e.what();
    }
    if (!failed.empty()) {
        // No main scene or home screen: tell the player instead of a blank screen.
        ReportFatal("进入游戏失败", failed);
        co_return;
    }
    // A reward box still waiting from sign-in stays in front of the home
    // screen, so the player can never lose it unclaimed.
    if (PageMessage* message = GameEntry::UI().GetPanel<PageMessage>(false);
        message != nullptr && message->GetObject().ActiveSelf()) {
        message->GetObject().SetAsLastSibling();
    }
    // Subscribed last, so an entry that failed above returns without listening for battles.
    m_enterBattle.Subscribe<&ProcedureGame::EnterBattle>(this);
}

void ProcedureGame::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureState::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_isStartDujie) {
        ChangeProcedure<ProcedureDujie>(procedureOwner);
        // With both flags set the tribulation wins, and returning here prevents a second change in
        // the same update.
        return;
    }
    if (m_isEnterBattle) {
        // The enemy's hit points for the current tier travel in the owner's data, stored before
        // the change so that the battle can find them on entry.
        procedureOwner.SetData("HP",
                               core::VarInt::Create(ChallengeRules::EnemyHp(ChallengeData::Instance().TierNumber)));
        ChangeProcedure<ProcedureBattle>(procedureOwner);
    }
}

void ProcedureGame::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    LeaveAsync(procedureOwner, isShutdown).Forget();
}

engine::Task<void> ProcedureGame::LeaveAsync(ProcedureOwner& procedureOwner, bool isShutdown) {
    Log::Info("离开 Game流程");
    // Dropped before the branch, so both ways of leaving stop listening.
    m_enterBattle.Reset();
    if (isShutdown) {
        // The components are going away with the scenes: nothing to hide or
        // unload.
        ProcedureState::OnLeave(procedureOwner, isShutdown);
        co_return;
    }
    GameEntry::UI().CloseAllUI();
    co_await engine::Runtime::Current().GetService<engine::AssetPackageSystem>().UnloadSceneAsync("Game");
    ProcedureState::OnLeave(procedureOwner, isShutdown);
}

void ProcedureGame::EnterBattle(void*, EnterBattleArgs&) {
    m_isEnterBattle = true;
}
