#include "framework/procedure_component.h"

#include "corelib/core_entry.h"
#include "corelib/fsm_manager.h"
#include "corelib/procedure_manager.h"
#include "engine/field_reader.h"
#include "engine/task.h"
#include "framework/log.h"
#include "framework/procedure_types.h"

namespace TamsuFramework::Runtime {

void ProcedureComponent::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_AvailableProcedureTypeNames", m_AvailableProcedureTypeNames);
    fields.Read("m_EntranceProcedureTypeName", m_EntranceProcedureTypeName);
}

void ProcedureComponent::SetProcedureTypeNames(std::vector<std::string> names, std::string entrance) {
    m_AvailableProcedureTypeNames = std::move(names);
    m_EntranceProcedureTypeName = std::move(entrance);
}

void ProcedureComponent::OnWake() {
    TamsuFrameworkComponent::OnWake();
    m_ProcedureManager = core::CoreEntry::GetModule<core::ProcedureManager>();
    if (m_ProcedureManager == nullptr) {
        Log::Error("Procedure manager is invalid.");
    }
}

void ProcedureComponent::Start() {
    StartRoutine(StartSequence());
}

engine::Routine ProcedureComponent::StartSequence() {
    std::vector<std::unique_ptr<core::ProcedureBase>> procedures;
    procedures.reserve(m_AvailableProcedureTypeNames.size());
    auto& table = Procedure::ProcedureTypes::Table();
    for (const std::string& name : m_AvailableProcedureTypeNames) {
        if (!table.Contains(name)) {
            Log::Error("Can not find procedure type '" + name + "'.");
            co_return;
        }
        std::unique_ptr<ProcedureState> procedure = table.Create(name);
        if (!procedure) {
            Log::Error("Can not create procedure instance '" + name + "'.");
            co_return;
        }
        if (name == m_EntranceProcedureTypeName) {
            m_EntranceProcedure = procedure.get();
        }
        procedures.push_back(std::move(procedure));
    }
    if (m_EntranceProcedure == nullptr) {
        Log::Error("Entrance procedure is invalid.");
        co_return;
    }
    m_ProcedureManager->Initialize(core::CoreEntry::GetModule<core::FsmManager>(), std::move(procedures));
    co_await engine::EndOfFrame();
    m_ProcedureManager->StartProcedure(typeid(*m_EntranceProcedure));
}

ProcedureState* ProcedureComponent::CurrentProcedure() const {
    return dynamic_cast<ProcedureState*>(m_ProcedureManager->CurrentProcedure());
}

float ProcedureComponent::CurrentProcedureTime() const {
    return m_ProcedureManager->CurrentProcedureTime();
}

bool ProcedureComponent::HasProcedure(std::type_index procedureType) const {
    return m_ProcedureManager->HasProcedure(procedureType);
}

ProcedureState* ProcedureComponent::GetProcedure(std::type_index procedureType) const {
    return dynamic_cast<ProcedureState*>(m_ProcedureManager->GetProcedure(procedureType));
}

} // namespace TamsuFramework::Runtime
