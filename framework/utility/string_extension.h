#pragma once

#include <string>

// Character edits on the game's 16-bit strings.
class StringExtension {
public:
    // A copy of `str` with the 16-bit character at `index` replaced by `c`;
    // `str` itself is left as it is. Throws std::out_of_range when `index`
    // lies outside 0 .. length - 1.
    static std::u16string ChangeAt(const std::u16string& str, int index, char16_t c);
};
