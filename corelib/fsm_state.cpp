#include "corelib/fsm_state.h"

#include "corelib/fsm.h"

namespace core {

void FsmState::OnInit(Fsm&) {}

void FsmState::OnEnter(Fsm&) {}

void FsmState::OnUpdate(Fsm&, float, float) {}

void FsmState::OnLeave(Fsm&, bool) {}

void FsmState::OnDestroy(Fsm&) {}

bool FsmState::ChangeState(Fsm& fsm, std::type_index stateType) {
    return fsm.ChangeState(*this, stateType);
}

} // namespace core
