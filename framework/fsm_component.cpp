/*
 * Passes state-machine calls on to the core's machine manager, fetching it again for each call.
 * The owner-typed templates in the class reduce to the type_index functions here, so both forms
 * take the same path. When the core has no such manager, waking logs an error but any forwarded
 * call throws std::logic_error.
 */
#include "framework/fsm_component.h"

#include <stdexcept>

#include "corelib/core_entry.h"
#include "corelib/fsm_manager.h"
#include "framework/log.h"

namespace TamsuFramework::Runtime {

void FsmComponent::OnWake() {
    TamsuFrameworkComponent::OnWake();
    // Overwritten by the next forwarded call; looking it up here reports a missing manager as
    // early as wake.
    m_FsmManager = core::CoreEntry::GetModule<core::FsmManager>();
    if (m_FsmManager == nullptr) {
        Log::Error("FSM manager is invalid.");
    }
}

core::FsmManager& FsmComponent::Manager() const {
    // Asked for each time: the core package is shut down (and its managers
    // freed) when the base component goes, while other components may still
    // unsubscribe on their way out.
    m_FsmManager = core::CoreEntry::GetModule<core::FsmManager>();
    if (m_FsmManager == nullptr) {
        throw std::logic_error("FSM manager is invalid.");
    }
    return *m_FsmManager;
}

int FsmComponent::Count() const {
    return Manager().Count();
}
bool FsmComponent::HasFsm(std::type_index ownerType, std::string_view name) const {
    return Manager().HasFsm(ownerType, name);
}
core::Fsm* FsmComponent::GetFsm(std::type_index ownerType, std::string_view name) const {
    return Manager().GetFsm(ownerType, name);
}
std::vector<core::Fsm*> FsmComponent::GetAllFsms() const {
    return Manager().GetAllFsms();
}
void FsmComponent::GetAllFsms(std::vector<core::Fsm*>& results) const {
    Manager().GetAllFsms(results);
}
bool FsmComponent::DestroyFsm(std::type_index ownerType, std::string_view name) {
    return Manager().DestroyFsm(ownerType, name);
}
bool FsmComponent::DestroyFsm(const core::Fsm* fsm) {
    return Manager().DestroyFsm(fsm);
}
// `owner` arrives as void*, so its type has to travel beside it. The templates take that type from
// the pointer's static type: a Base* gives Base even when the object is derived. The states are
// handed over by move, so the caller's vector gives up its states.
core::Fsm* FsmComponent::CreateFsm(std::type_index ownerType, void* owner, std::string name,
                                   std::vector<std::unique_ptr<core::FsmState>> states) {
    return Manager().CreateFsm(ownerType, owner, std::move(name), std::move(states));
}

} // namespace TamsuFramework::Runtime
