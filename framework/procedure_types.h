#pragma once

#include <string>

#include "engine/type_table.h"
#include "framework/procedure_state.h"

namespace TamsuFramework::Procedure {

// The procedure classes a scene's procedure list may name; the game
// registers its own at start-up.
class ProcedureTypes {
public:
    template <class T> static void Register(std::string name) { Table().Register<T>(std::move(name)); }
    static engine::TypeTable<ProcedureState>& Table();
};

} // namespace TamsuFramework::Procedure
