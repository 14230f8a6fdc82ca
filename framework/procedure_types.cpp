/*
 * Holds the one procedure type table, constructed on the first Table call.
 */
#include "framework/procedure_types.h"

namespace TamsuFramework::Procedure {

engine::TypeTable<ProcedureState>& ProcedureTypes::Table() {
    static engine::TypeTable<ProcedureState> table;
    return table;
}

} // namespace TamsuFramework::Procedure
