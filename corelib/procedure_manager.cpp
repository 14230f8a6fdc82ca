#include "corelib/procedure_manager.h"

#include <utility>

#include "corelib/core_exception.h"
#include "corelib/fsm.h"
#include "corelib/fsm_manager.h"

namespace core {

ProcedureManager::~ProcedureManager() = default;

void ProcedureManager::Initialize(FsmManager* fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (fsmManager == nullptr) {
        throw CoreException("FSM manager is invalid.");
    }
    if (ProcedureFsm() != nullptr) {
        throw CoreException("Procedure manager is initialized already.");
    }
    std::vector<std::unique_ptr<FsmState>> states;
    states.reserve(procedures.size());
    for (auto& procedure : procedures) {
        states.push_back(std::move(procedure));
    }
    fsmManager->CreateFsm(this, {}, std::move(states));
    m_FsmManager = fsmManager;
}

void ProcedureManager::StartProcedure(std::type_index procedureType) {
    Fsm* fsm = ProcedureFsm();
    if (fsm == nullptr) {
        throw CoreException("Procedure manager is not initialized; call Initialize first.");
    }
    fsm->Start(procedureType);
}

ProcedureBase* ProcedureManager::CurrentProcedure() const noexcept {
    const Fsm* fsm = ProcedureFsm();
    // Every state of the machine came in as a procedure.
    return fsm == nullptr ? nullptr : static_cast<ProcedureBase*>(fsm->CurrentState());
}

float ProcedureManager::CurrentProcedureTime() const noexcept {
    const Fsm* fsm = ProcedureFsm();
    return fsm == nullptr ? 0.0F : fsm->CurrentStateTime();
}

ProcedureBase* ProcedureManager::GetProcedure(std::type_index procedureType) const noexcept {
    const Fsm* fsm = ProcedureFsm();
    return fsm == nullptr ? nullptr : static_cast<ProcedureBase*>(fsm->GetState(procedureType));
}

Fsm* ProcedureManager::ProcedureFsm() const noexcept {
    return m_FsmManager == nullptr ? nullptr : m_FsmManager->GetFsm(typeid(ProcedureManager));
}

void ProcedureManager::Update(float, float) {}

void ProcedureManager::Shutdown() {
    if (FsmManager* fsmManager = std::exchange(m_FsmManager, nullptr)) {
        fsmManager->DestroyFsm(typeid(ProcedureManager));
    }
}

} // namespace core
