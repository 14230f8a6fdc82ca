#pragma once

#include "engine/task.h"
#include "framework/event_subscription.h"
#include "framework/procedure_state.h"
#include "game/battle/battle_events.h"

// The main game: loads the "Game" scene, opens the home screen and waits
// for a battle or a tribulation to be asked for. One change of procedure
// per update at most.
class ProcedureGame final : public ProcedureState {
public:
    bool m_isStartDujie = false;
    bool m_isEnterBattle = false;

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void EnterBattle(void* sender, EnterBattleArgs& args);
    engine::Task<void> EnterAsync();
    engine::Task<void> LeaveAsync(ProcedureOwner& procedureOwner, bool isShutdown);

    // Held from the end of the entry to the leave.
    TamsuFramework::Runtime::EventSubscription m_enterBattle;
};
