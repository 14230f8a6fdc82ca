#pragma once

#include "corelib/fsm_state.h"

namespace core {

// A procedure: one state of the procedure state machine, the game's
// top-level states. procedureOwner in the hooks is that machine; it holds
// the procedures, the current one with the time spent in it, and the
// procedure data.
class ProcedureBase : public FsmState {
protected:
    ProcedureBase() = default;

    // Leaves this procedure for the one of type T; see FsmState::ChangeState
    // for when the change is refused (false).
    template <class T> bool ChangeProcedure(Fsm& procedureOwner) { return ChangeState<T>(procedureOwner); }
};

} // namespace core
