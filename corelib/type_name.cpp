/*
 * Turns a type_index into a name for messages, demangled where the cxxabi header exists.
 */
#include "corelib/type_name.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define CORE_HAS_CXXABI 1
#endif

namespace core {

std::string TypeName(std::type_index type) {
#ifdef CORE_HAS_CXXABI
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) {
        return demangled.get();
    }
#endif
    return type.name();
}

} // namespace core
