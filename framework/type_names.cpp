#include "framework/type_names.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace TamsuFramework {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

} // namespace TamsuFramework
