#pragma once

#include <string>
#include <typeinfo>

namespace TamsuFramework {

// The dotted full name of a type ("TamsuFramework.Runtime.BaseComponent")
// and its short name ("BaseComponent"), as the registry and the singletons
// print them.
std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

} // namespace TamsuFramework
