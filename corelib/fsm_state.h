#pragma once

#include <typeindex>

namespace core {

class Fsm;

// One state of a state machine. The machine owns its states and is the
// only caller of the hooks, which do nothing by default; each hook gets the
// machine, so that a state can read the machine's data and change state.
// A state is identified by its exact type: a machine holds at most one
// state of each type.
class FsmState {
public:
    virtual ~FsmState() = default;

    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;

protected:
    FsmState() = default;

    // Once, when the machine is made.
    virtual void OnInit(Fsm& fsm);
    // When the state becomes the current one.
    virtual void OnEnter(Fsm& fsm);
    // Once per update while it is current, with the scaled and unscaled
    // durations of the frame in seconds.
    virtual void OnUpdate(Fsm& fsm, float elapseSeconds, float realElapseSeconds);
    // When it stops being current; isShutdown is true only when the machine
    // is destroyed.
    virtual void OnLeave(Fsm& fsm, bool isShutdown);
    // When the machine is destroyed, after the current state's OnLeave.
    virtual void OnDestroy(Fsm& fsm);

    // Changes the machine to its state of type T: this state's OnLeave
    // (not a shutdown), the state time back to 0, then T's OnEnter, all
    // before the call returns. Only the current state may change the
    // state, so a second request made by a hook after its state already
    // changed is refused: the result is then false and fsm.LastError()
    // tells why. Also refused while a state is leaving, after the machine
    // is destroyed, and for a type the machine does not hold.
    template <class T> bool ChangeState(Fsm& fsm) { return ChangeState(fsm, typeid(T)); }
    bool ChangeState(Fsm& fsm, std::type_index stateType);

private:
    friend class Fsm;
};

} // namespace core
