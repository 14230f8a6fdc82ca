#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/routine.h"
#include "framework/procedure_state.h"
#include "framework/tamsu_framework_component.h"

namespace core {
class ProcedureManager;
}

namespace TamsuFramework::Runtime {

// Creates one procedure of each listed class (from the registered
// procedure types only), initialises the procedure machine, and at the end
// of the first frame enters the entrance procedure.
class ProcedureComponent final : public Component::TamsuFrameworkComponent {
public:
    ProcedureState* CurrentProcedure() const;
    float CurrentProcedureTime() const;
    bool HasProcedure(std::type_index procedureType) const;
    template <class T> bool HasProcedure() const { return HasProcedure(typeid(T)); }
    ProcedureState* GetProcedure(std::type_index procedureType) const;
    template <class T> T* GetProcedure() const { return dynamic_cast<T*>(GetProcedure(typeid(T))); }

    void ReadFields(engine::FieldReader& fields) override;
    void SetProcedureTypeNames(std::vector<std::string> names, std::string entrance);

    // Told when the scene's procedure list cannot be started (a type that
    // is not registered, no entrance among them), with a short text naming
    // the type, after the English line is logged. The game shows its launch
    // failure box; without a handler only the log tells.
    using StartFailureHandler = void (*)(const std::string& text);
    static void SetStartFailureHandler(StartFailureHandler handler);

protected:
    void OnWake() override;
    void Start() override;

private:
    engine::Routine StartSequence();
    static void StartFailed(const std::string& line, const std::string& text);

    core::ProcedureManager* m_ProcedureManager = nullptr;
    ProcedureState* m_EntranceProcedure = nullptr;
    std::vector<std::string> m_AvailableProcedureTypeNames;
    std::string m_EntranceProcedureTypeName;
};

} // namespace TamsuFramework::Runtime
