/*
 * Runs one battle from scene load to scene unload. OnEnter and OnLeave start coroutines and
 * return, so OnUpdate has to cope with fighters that are not there yet. A fighter's death reaches
 * EndBattle as an event, which settles the result and opens the box; confirming the box only sets
 * m_BattleOver, and the next OnUpdate changes the procedure.
 */
#include "game/battle/procedure_battle.h"

#include <stdexcept>
#include <string>

#include "corelib/var_int.h"
#include "engine/assets/asset_package_system.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "framework/event_component.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "game/battle/battle_events.h"
#include "game/battle/enemy_entity.h"
#include "game/battle/player_entity.h"
#include "game/flow/fatal_error.h"
#include "game/flow/procedure_game.h"
#include "game/screens/page_message.h"
#include "game/state/challenge_rules.h"
#include "game_services/game_entry.h"

namespace {

// Loading, the fighter lookup and unloading all use this name, so they always mean the same scene.
constexpr const char* BattleScene = "Battle";

// The main scene may still be unloading while the battle loads, and names
// repeat across scenes: the fighters are taken from the battle scene alone.
template <class T> T* FindFighter(const char* name) {
    engine::Scene* battle = engine::Runtime::Current().GetScenes().FindScene(BattleScene);
    if (battle == nullptr) {
        throw std::runtime_error("the scene \"Battle\" is not loaded");
    }
    engine::SceneObject* object = battle->Find(name);
    // A missing object, an inactive one and one without the component all give null and end in the
    // same error.
    T* fighter = object != nullptr && object->ActiveInHierarchy() ? object->GetBehaviour<T>() : nullptr;
    if (fighter == nullptr) {
        throw std::runtime_error(std::string("the scene \"Battle\" has no active object \"") + name +
                                 "\" with its fighter");
    }
    return fighter;
}

} // namespace

void ProcedureBattle::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureState::OnEnter(procedureOwner);
    EnterAsync(procedureOwner).Forget();
}

engine::Task<void> ProcedureBattle::EnterAsync(ProcedureOwner& procedureOwner) {
    Log::Info("进入 Battle流程");
    // The flags are cleared before the first co_await: an m_BattleOver left true by an earlier
    // battle would send OnUpdate back to the main game while this scene loads.
    m_BattleOver = false;
    m_canAttack = true;
    m_decided = false;
    // Null until the scene is ready, so taps during the load throw nothing.
    playerEntity.Reset();
    enemyEntity.Reset();
    std::string failed;
    try {
        co_await GameEntry::Res().LoadSceneAsync(BattleScene, engine::SceneLoadMode::Additive);
        // Subscribed before InitEnemy starts the action bar, so the listener is in place before a
        // sword can decide the battle.
        m_endBattle.Subscribe<&ProcedureBattle::EndBattle>(this);
        PlayerEntity* player = FindFighter<PlayerEntity>("Player");
        EnemyEntity* enemy = FindFighter<EnemyEntity>("Enemy");
        const auto* hp = procedureOwner.GetData<core::VarInt>("HP");
        // Checked before the references are stored: after a failure they stay null and taps do
        // nothing behind the error message.
        if (hp == nullptr) {
            throw std::runtime_error("the procedure data \"HP\" is missing or not an int");
        }
        playerEntity.Reset(player);
        enemyEntity.Reset(enemy);
        // Swords deal 1, so the enemy's first hit ends the battle, while an enemy with HP 3 needs
        // three.
        player->InitPlayer(1);
        enemy->InitEnemy(hp->Value());
    } catch (const std::exception& e) {
        failed = e.what();
    }
    if (!failed.empty()) {
        // Without its fighters a battle can neither be won nor left.
        ReportFatal("进入战斗失败", failed);
    }
}

void ProcedureBattle::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureState::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_BattleOver) {
        ChangeProcedure<ProcedureGame>(procedureOwner);
        return;
    }
    PlayerEntity* player = playerEntity.Get();
    if (m_canAttack && player != nullptr &&
        engine::Runtime::Current().GetService<engine::Input>().GetPointerButtonDown(0)) {
        player->AttakEnemey();
    }
}

void ProcedureBattle::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    LeaveAsync(procedureOwner, isShutdown).Forget();
}

engine::Task<void> ProcedureBattle::LeaveAsync(ProcedureOwner& procedureOwner, bool isShutdown) {
    Log::Info("离开 Battle流程");
    // Dropped before the unload is awaited, so no result can arrive while the scene is being taken
    // down.
    m_endBattle.Reset();
    m_canAttack = false;
    if (isShutdown) {
        // The components are going away with the scenes: nothing to hide or
        // unload.
        ProcedureState::OnLeave(procedureOwner, isShutdown);
        co_return;
    }
    GameEntry::UI().CloseAllUI();
    co_await engine::Runtime::Current().GetService<engine::AssetPackageSystem>().UnloadSceneAsync(BattleScene);
    // Used after the co_await, so the owner must outlive the unload.
    ProcedureState::OnLeave(procedureOwner, isShutdown);
}

void ProcedureBattle::EndBattle(void*, EndBattleArgs& args) {
    if (m_decided) {
        Log::Info("战斗已有结果，后来的结果不计");
        return;
    }
    m_decided = true;
    // Without this, the tap that confirms the result box could also throw a sword.
    m_canAttack = false;
    // The survivor takes no more swords, and the enemy's bar stops.
    if (PlayerEntity* player = playerEntity.Get()) {
        player->StopFighting();
    }
    if (EnemyEntity* enemy = enemyEntity.Get()) {
        enemy->StopFighting();
    }
    ShowResult(args.SuccessType);
}

void ProcedureBattle::ShowResult(int successType) {
    std::string title = "战斗失败";
    std::string text;
    // 0 is a win; any other value shows the defeat title with an empty text and pays nothing.
    if (successType == 0) {
        // PayWin must run once per battle, which the m_decided check in EndBattle ensures.
        const std::int64_t reward = ChallengeRules::PayWin();
        // Saved at once: what the box shows survives a crash before it is
        // confirmed.
        GameEntry::SaveModelData();
        title = "战斗成功";
        text = "获得" + std::to_string(reward) + "点修为";
    }
    Log::Info("战斗结束: " + title);
    const bool shown = PageMessage::OpenSingleMessageBox(
        title, text,
        [this] {
            GameEntry::SaveModelData();
            m_BattleOver = true;
        },
        1);
    // With no box there is no confirmation to wait for, so the flag is set here; otherwise the
    // battle would never be left.
    if (!shown) {
        Log::Error("ProcedureBattle: no message page to show \"" + title + "\"; back to the main game");
        m_BattleOver = true;
    }
}
