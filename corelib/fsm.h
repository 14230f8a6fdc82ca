#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "corelib/fsm_state.h"
#include "corelib/variable.h"

namespace core {

class FsmManager;

// A state machine: its states, the current state with the time spent in
// it, and named data that lives as long as the machine, across changes of
// state. It belongs to an owner, told by the owner's type and a name that
// may be empty, and is made, updated and destroyed by its FsmManager.
//
// Destruction runs the current state's OnLeave with isShutdown true, then
// every state's OnDestroy in the order the states were given, then returns
// the data to the reference pool.
class Fsm {
public:
    ~Fsm();

    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;

    const std::string& Name() const noexcept { return m_Name; }
    // The owner type's name, then "." and the name when there is one.
    std::string FullName() const;
    std::type_index OwnerType() const noexcept { return m_OwnerType; }
    void* Owner() const noexcept { return m_Owner; }

    int FsmStateCount() const noexcept { return static_cast<int>(m_States.size()); }
    bool IsRunning() const noexcept { return m_CurrentState != nullptr; }
    bool IsDestroyed() const noexcept { return m_IsDestroyed; }
    FsmState* CurrentState() const noexcept { return m_CurrentState; }
    // Seconds of scaled time since the current state was entered.
    float CurrentStateTime() const noexcept { return static_cast<float>(m_CurrentStateTime); }

    // Enters the state of that type. Raises CoreException when the machine
    // runs already, is destroyed, or holds no such state.
    void Start(std::type_index stateType);
    template <class T> void Start() { Start(typeid(T)); }

    bool HasState(std::type_index stateType) const noexcept { return GetState(stateType) != nullptr; }
    FsmState* GetState(std::type_index stateType) const noexcept;
    template <class T> T* GetState() const noexcept { return dynamic_cast<T*>(GetState(typeid(T))); }
    std::vector<FsmState*> GetAllStates() const;

    // See FsmState::ChangeState, which is the way states call it.
    bool ChangeState(const FsmState& requester, std::type_index stateType);
    // Why the latest refused change was refused; empty if none was.
    const std::string& LastError() const noexcept { return m_LastError; }

    bool HasData(std::string_view name) const;
    // The value stored under the name, or null.
    Variable* GetData(std::string_view name) const;
    // Null also when the value is of another type.
    template <std::derived_from<Variable> T> T* GetData(std::string_view name) const {
        return dynamic_cast<T*>(GetData(name));
    }
    // Takes data, which comes from the reference pool, and stores it under
    // the name; a previous value under the name goes back to the pool. Null
    // data removes the name. Raises CoreException, leaving data with the
    // caller, for an empty name or for data already stored under another
    // name (the machine would release it twice).
    void SetData(std::string name, Variable* data);
    // Returns the value to the pool; false when the name holds nothing.
    bool RemoveData(std::string_view name);

private:
    friend class FsmManager;

    Fsm(std::type_index ownerType, void* owner, std::string name, std::vector<std::unique_ptr<FsmState>> states);

    void Init();
    void Update(float elapseSeconds, float realElapseSeconds);
    // Runs every destroy hook even when one throws, then rethrows the first
    // error.
    void Shutdown();
    bool Refuse(std::string reason);
    void ReleaseData() noexcept;

    std::type_index m_OwnerType;
    void* m_Owner;
    std::string m_Name;
    std::vector<std::pair<std::type_index, std::unique_ptr<FsmState>>> m_States;
    FsmState* m_CurrentState = nullptr;
    // A float clock would lose the frames of a long stay.
    double m_CurrentStateTime = 0.0;
    bool m_IsLeaving = false;
    bool m_IsDestroyed = false;
    std::string m_LastError;
    std::map<std::string, Variable*, std::less<>> m_Data;
};

} // namespace core
