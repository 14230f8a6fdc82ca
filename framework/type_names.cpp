/*
 * Builds readable dotted names from run-time type information; the short form is cut from the full
 * one.
 */
#include "framework/type_names.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace TamsuFramework {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. The view `name`
    // may point into it, so the buffer must live until the loop ends.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string_view name = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Both colons become one dot, so "A::B" gives "A.B"; a single colon is copied unchanged.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

} // namespace TamsuFramework
