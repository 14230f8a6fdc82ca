/*
 * Turns a list of procedure names into running procedures. OnWake fetches the procedure manager;
 * Start then runs a coroutine that builds each listed procedure from the type table, remembers the
 * entrance one and hands them all to the manager. A failure on the way is reported through
 * StartFailed and ends the coroutine before the manager is initialised. The query methods forward
 * to the manager, so they need OnWake to have found it.
 */
#include "framework/procedure_component.h"

#include "corelib/core_entry.h"
#include "corelib/fsm_manager.h"
#include "corelib/procedure_manager.h"
#include "engine/field_reader.h"
#include "engine/task.h"
#include "framework/log.h"
#include "framework/procedure_types.h"

namespace TamsuFramework::Runtime {
namespace {
// One handler for the whole process, not one per component: a later SetStartFailureHandler call
// replaces the earlier handler.
ProcedureComponent::StartFailureHandler g_startFailureHandler = nullptr;
}

void ProcedureComponent::SetStartFailureHandler(StartFailureHandler handler) {
    g_startFailureHandler = handler;
}

void ProcedureComponent::StartFailed(const std::string& line, const std::string& text) {
    Log::Error(line);
    if (g_startFailureHandler != nullptr) {
        g_startFailureHandler(text);
    }
}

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
            StartFailed("Can not find procedure type '" + name + "'.", "没有名为 " + name + " 的流程。");
            co_return;
        }
        std::unique_ptr<ProcedureState> procedure = table.Create(name);
        if (!procedure) {
            StartFailed("Can not create procedure instance '" + name + "'.", "流程 " + name + " 无法创建。");
            co_return;
        }
        // The raw pointer stays valid after the push_back below, because moving a unique_ptr
        // transfers ownership without moving the object. If the entrance name is listed twice, the
        // later instance is kept.
        if (name == m_EntranceProcedureTypeName) {
            m_EntranceProcedure = procedure.get();
        }
        procedures.push_back(std::move(procedure));
    }
    // Still null when the list is empty or when no listed name equals the entrance name exactly.
    if (m_EntranceProcedure == nullptr) {
        StartFailed("Entrance procedure is invalid.", "入口流程 " + m_EntranceProcedureTypeName + " 不在流程列表中。");
        co_return;
    }
    m_ProcedureManager->Initialize(core::CoreEntry::GetModule<core::FsmManager>(), std::move(procedures));
    co_await engine::EndOfFrame();
    // The pointer is dereferenced so that typeid yields the object's concrete class; typeid of the
    // pointer itself would name the type ProcedureState*.
    m_ProcedureManager->StartProcedure(typeid(*m_EntranceProcedure));
}

// The cast gives null when the manager's current procedure is not a ProcedureState.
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
