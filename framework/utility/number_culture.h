#pragma once

#include <string>

// The separators number texts are written with. The host's C locale is never
// consulted: the default "C" locale has no digit grouping at all, and a user
// locale would make the same screen read differently from machine to
// machine. The defaults are the game's own: comma groups, dot decimals.
struct NumberCulture {
    std::string GroupSeparator = ",";
    std::string DecimalSeparator = ".";
};
