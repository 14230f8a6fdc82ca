/*
 * Replaces one 16-bit unit in a copy of the string, checking the index before anything is copied.
 */
#include "framework/utility/string_extension.h"

#include <stdexcept>

std::u16string StringExtension::ChangeAt(const std::u16string& str, int index, char16_t c) {
    // An empty string rejects every index, 0 included.
    if (index < 0 || static_cast<std::size_t>(index) >= str.size()) {
        throw std::out_of_range("StringExtension::ChangeAt: index " + std::to_string(index) +
                                " is outside a string of length " + std::to_string(str.size()));
    }
    std::u16string changed = str;
    changed[static_cast<std::size_t>(index)] = c;
    return changed;
}
