#include "corelib/fsm.h"

#include <algorithm>

#include "corelib/core_exception.h"
#include "corelib/error_collector.h"
#include "corelib/reference_pool.h"
#include "corelib/type_name.h"

namespace core {
namespace {

std::string NameOf(const FsmState* state) {
    return state == nullptr ? "none" : TypeName(typeid(*state));
}

} // namespace

Fsm::Fsm(std::type_index ownerType, void* owner, std::string name, std::vector<std::unique_ptr<FsmState>> states)
    : m_OwnerType(ownerType), m_Owner(owner), m_Name(std::move(name)) {
    if (states.empty()) {
        throw CoreException("FSM '" + FullName() + "' has no state.");
    }
    m_States.reserve(states.size());
    for (auto& state : states) {
        if (!state) {
            throw CoreException("FSM '" + FullName() + "' has an invalid state.");
        }
        const FsmState& held = *state;
        const std::type_index type = typeid(held);
        if (HasState(type)) {
            throw CoreException("FSM '" + FullName() + "' has more than one state '" + TypeName(type) + "'.");
        }
        m_States.emplace_back(type, std::move(state));
    }
}

Fsm::~Fsm() {
    ReleaseData();
}

std::string Fsm::FullName() const {
    std::string fullName = TypeName(m_OwnerType);
    if (!m_Name.empty()) {
        fullName += '.';
        fullName += m_Name;
    }
    return fullName;
}

void Fsm::Start(std::type_index stateType) {
    if (m_IsDestroyed) {
        throw CoreException("FSM '" + FullName() + "' is destroyed and can not start.");
    }
    if (IsRunning()) {
        throw CoreException("FSM '" + FullName() + "' is running already and can not start again.");
    }
    FsmState* state = GetState(stateType);
    if (state == nullptr) {
        throw CoreException("FSM '" + FullName() + "' can not start with state '" + TypeName(stateType) +
                            "', which it does not hold.");
    }
    m_CurrentStateTime = 0.0;
    m_CurrentState = state;
    state->OnEnter(*this);
}

FsmState* Fsm::GetState(std::type_index stateType) const noexcept {
    const auto it =
        std::find_if(m_States.begin(), m_States.end(), [&](const auto& entry) { return entry.first == stateType; });
    return it == m_States.end() ? nullptr : it->second.get();
}

std::vector<FsmState*> Fsm::GetAllStates() const {
    std::vector<FsmState*> states;
    states.reserve(m_States.size());
    for (const auto& entry : m_States) {
        states.push_back(entry.second.get());
    }
    return states;
}

bool Fsm::ChangeState(const FsmState& requester, std::type_index stateType) {
    const std::string target = TypeName(stateType);
    if (m_IsDestroyed) {
        return Refuse("FSM '" + FullName() + "' is destroyed; can not change to '" + target + "'.");
    }
    if (m_IsLeaving) {
        return Refuse("FSM '" + FullName() + "' refused to change to '" + target + "' while '" +
                      NameOf(m_CurrentState) + "' is leaving.");
    }
    if (m_CurrentState != &requester) {
        return Refuse("FSM '" + FullName() + "' refused to change from '" + NameOf(&requester) + "' to '" + target +
                      "': only the current state '" + NameOf(m_CurrentState) + "' may change the state.");
    }
    FsmState* next = GetState(stateType);
    if (next == nullptr) {
        return Refuse("FSM '" + FullName() + "' can not change to '" + target + "', which it does not hold.");
    }

    m_IsLeaving = true;
    try {
        m_CurrentState->OnLeave(*this, false);
    } catch (...) {
        m_IsLeaving = false;
        throw;
    }
    m_IsLeaving = false;
    m_CurrentStateTime = 0.0;
    m_CurrentState = next;
    next->OnEnter(*this);
    return true;
}

bool Fsm::HasData(std::string_view name) const {
    return m_Data.find(name) != m_Data.end();
}

Variable* Fsm::GetData(std::string_view name) const {
    const auto it = m_Data.find(name);
    return it == m_Data.end() ? nullptr : it->second;
}

void Fsm::SetData(std::string name, Variable* data) {
    if (name.empty()) {
        throw CoreException("FSM '" + FullName() + "' can not store data without a name.");
    }
    if (data == nullptr) {
        RemoveData(name);
        return;
    }
    for (const auto& [otherName, value] : m_Data) {
        if (value == data && otherName != name) {
            throw CoreException("FSM '" + FullName() + "' holds this data under '" + otherName +
                                "' already; can not store it as '" + name + "' too.");
        }
    }
    const auto it = m_Data.find(name);
    if (it == m_Data.end()) {
        m_Data.emplace(std::move(name), data);
        return;
    }
    if (it->second != data) {
        Variable* previous = std::exchange(it->second, data);
        ReferencePool::Release(previous);
    }
}

bool Fsm::RemoveData(std::string_view name) {
    const auto it = m_Data.find(name);
    if (it == m_Data.end()) {
        return false;
    }
    Variable* value = it->second;
    m_Data.erase(it);
    ReferencePool::Release(value);
    return true;
}

void Fsm::Init() {
    for (auto& entry : m_States) {
        entry.second->OnInit(*this);
    }
}

void Fsm::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_CurrentState == nullptr || m_IsDestroyed) {
        return;
    }
    m_CurrentStateTime += static_cast<double>(elapseSeconds);
    m_CurrentState->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void Fsm::Shutdown() {
    if (m_IsDestroyed) {
        return;
    }
    m_IsDestroyed = true;
    ErrorCollector errors;
    if (m_CurrentState != nullptr) {
        // Still the current state while it leaves, as in a change of state.
        errors.Run([&] { m_CurrentState->OnLeave(*this, true); });
        m_CurrentState = nullptr;
        m_CurrentStateTime = 0.0;
    }
    for (auto& entry : m_States) {
        errors.Run([&] { entry.second->OnDestroy(*this); });
    }
    ReleaseData();
    errors.RethrowFirst();
}

bool Fsm::Refuse(std::string reason) {
    m_LastError = std::move(reason);
    return false;
}

void Fsm::ReleaseData() noexcept {
    auto data = std::move(m_Data);
    m_Data.clear();
    for (auto& [name, value] : data) {
        try {
            ReferencePool::Release(value);
        } catch (...) {
            // Released elsewhere already: the pool holds it, nothing to undo.
        }
    }
}

} // namespace core
