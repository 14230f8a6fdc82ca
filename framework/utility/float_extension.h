#pragma once

#include "framework/utility/number_culture.h"

#include <string>

// Texts of single-precision numbers, shared by every screen that shows one.
class FloatExtension {
public:
    // The general numeric form with at most 7 significant digits (the "G7"
    // form): the value rounded to 7 significant digits (ties to even on the
    // exact binary value), trailing zeros dropped, plain digits while the
    // decimal exponent lies in -5 < e < 7, otherwise "d.ddddddE+XX" with a
    // signed exponent of at least two digits. So 9999999 gives "9999999",
    // 12345678 gives "1.234568E+07", 0.0001 gives "0.0001", 0.00001 gives
    // "1E-05". Negative zero keeps its sign ("-0"), as current .NET runtimes
    // print it; NaN and the infinities give "NaN", "Infinity", "-Infinity".
    static std::string FormatGeneral7(float value, const NumberCulture& culture = {});
};
