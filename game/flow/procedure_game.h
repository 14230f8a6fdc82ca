#pragma once

#include "engine/task.h"
#include "framework/event_arg_base.h"
#include "framework/procedure_state.h"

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
    void EnterBattle(void* sender, EventArgBase& args);
    engine::Task<void> EnterAsync();
    engine::Task<void> LeaveAsync(ProcedureOwner& procedureOwner, bool isShutdown);
};
