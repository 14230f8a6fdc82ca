#pragma once

#include "engine/object.h"
#include "engine/task.h"
#include "framework/event_subscription.h"
#include "game/battle/battle_events.h"
#include "framework/procedure_state.h"

class EnemyEntity;
class PlayerEntity;

// A challenge battle: loads the "Battle" scene, gives the player 1 hit point
// and the enemy the procedure data "HP", turns every new touch into a
// thrown sword, shows the result box and goes back to the main game when it
// is confirmed.
//
// Only the first result of a battle counts: a sword still in flight when it
// is decided cannot turn a win into a loss, pay twice or open a second box.
// The points and the tier are saved when a win is paid and again when the
// box is confirmed, since the figure that saves every few seconds is gone
// while a battle runs.
class ProcedureBattle final : public ProcedureState {
public:
    engine::ObjectRef<PlayerEntity> playerEntity;
    engine::ObjectRef<EnemyEntity> enemyEntity;
    bool m_BattleOver = false;
    bool m_canAttack = false;

    // Whether this battle has its result (tests).
    bool IsDecided() const { return m_decided; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void EndBattle(void* sender, EndBattleArgs& args);
    void ShowResult(int successType);
    engine::Task<void> EnterAsync(ProcedureOwner& procedureOwner);
    engine::Task<void> LeaveAsync(ProcedureOwner& procedureOwner, bool isShutdown);

    bool m_decided = false;
    // Held from the battle scene's arrival to the leave.
    TamsuFramework::Runtime::EventSubscription m_endBattle;
};
