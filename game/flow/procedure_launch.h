#pragma once

#include "engine/task.h"
#include "framework/procedure_state.h"

// Start-up: caches the services, initialises the asset package, loads the
// tables, sets up adverts and opens the toast; then on to sign-in. A step
// that fails tells the player what failed and quits.
class ProcedureLaunch final : public ProcedureState {
protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    engine::Task<void> EnterAsync();

    bool m_isFramewrokInitComplete = false;
};
