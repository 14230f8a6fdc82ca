#pragma once

#include <string>
#include <typeindex>

namespace core {

// A readable name of a type for messages ("game::ProcedureLaunch"); the
// compiler's own name when it can not be demangled.
std::string TypeName(std::type_index type);

} // namespace core
