#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "corelib/core_module.h"
#include "corelib/procedure_base.h"

namespace core {

class Fsm;
class FsmManager;

// Keeps the procedure state machine, made by Initialize in the given state
// machine manager (which updates it), and destroyed at shutdown: the
// current procedure leaves with isShutdown true, then every procedure's
// destroy hook runs. Procedures are identified by exact type. Before
// Initialize (and after Shutdown) the queries find nothing.
class ProcedureManager final : public CoreModule {
public:
    static constexpr int kUpdateOrder = 2;

    ProcedureManager() = default;
    ~ProcedureManager() override;

    int UpdateOrder() const noexcept override { return kUpdateOrder; }

    // Makes the procedure state machine; every procedure's OnInit runs, in
    // list order. Raises CoreException when fsmManager is null, when the
    // manager is initialized already, or when the list is empty, holds a
    // null or repeats a type.
    void Initialize(FsmManager* fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures);

    // The procedure of that type becomes current and its OnEnter runs.
    // Raises CoreException before Initialize, for a type not given to
    // Initialize, and when a procedure runs already.
    void StartProcedure(std::type_index procedureType);
    template <class T> void StartProcedure() { StartProcedure(typeid(T)); }

    ProcedureBase* CurrentProcedure() const noexcept;
    // Seconds of scaled time spent in the current procedure.
    float CurrentProcedureTime() const noexcept;

    bool HasProcedure(std::type_index procedureType) const noexcept { return GetProcedure(procedureType) != nullptr; }
    template <class T> bool HasProcedure() const noexcept { return HasProcedure(typeid(T)); }
    ProcedureBase* GetProcedure(std::type_index procedureType) const noexcept;
    template <class T> T* GetProcedure() const noexcept { return dynamic_cast<T*>(GetProcedure(typeid(T))); }

    // The procedure state machine, null before Initialize.
    Fsm* ProcedureFsm() const noexcept;

    // Procedures change only inside their own OnUpdate, run by the state
    // machine manager, so there is nothing to do here.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    // The machine is looked up rather than kept, so that a machine
    // destroyed through the state machine manager is not used afterwards.
    FsmManager* m_FsmManager = nullptr;
};

} // namespace core
