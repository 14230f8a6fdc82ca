/*
 * Turns a float into text of at most 7 significant digits. NaN and the infinities return early;
 * any other value is split by to_chars into sign, digits and decimal exponent, and the text is
 * rebuilt from those three parts in exponent, whole-number or leading-zero form. Only the decimal
 * separator comes from the culture.
 */
#include "framework/utility/float_extension.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace {

constexpr int kSignificantDigits = 7;

} // namespace

std::string FloatExtension::FormatGeneral7(float value, const NumberCulture& culture) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }

    // to_chars rounds the exact binary value and never looks at the locale;
    // its scientific form "-d.dddddde+XX" hands over the digits and the
    // decimal exponent of the rounded value (so 9999999.5 becomes 1E+07).
    char buffer[32];
    // The precision counts digits after the point, hence one less than 7. The longest result, such
    // as "-1.234568e+07", has 13 characters, so the buffer always suffices.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
    std::string_view raw(buffer, static_cast<std::size_t>(end - buffer));

    const bool negative = raw.front() == '-';
    if (negative) {
        raw.remove_prefix(1);
    }
    const std::size_t exponentMark = raw.find('e');
    int exponent = 0;
    // from_chars rejects a leading plus, so parsing starts past the 'e' and its sign, and the sign
    // is applied afterwards.
    std::from_chars(raw.data() + exponentMark + 2, raw.data() + raw.size(), exponent);
    if (raw[exponentMark + 1] == '-') {
        exponent = -exponent;
    }

    std::string digits;
    digits.push_back(raw[0]);
    digits.append(raw.substr(2, exponentMark - 2));
    // One digit always stays, so zero keeps its "0".
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const auto digitCount = static_cast<int>(digits.size());

    std::string text;
    if (negative) {
        text.push_back('-');
    }
    if (exponent >= kSignificantDigits || exponent < -4) {
        text.push_back(digits[0]);
        if (digitCount > 1) {
            text += culture.DecimalSeparator;
            text.append(digits, 1);
        }
        text.push_back('E');
        text.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            text.push_back('0');
        }
        text += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        // 1200 has digits "12" and exponent 3, so two zeros fill up its four integer digits; 12.5
        // has "125" and exponent 1 and splits into "12" and "5".
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, integerDigits);
            text += culture.DecimalSeparator;
            text.append(digits, integerDigits);
        }
    } else {
        text.push_back('0');
        text += culture.DecimalSeparator;
        // 0.05 has digit "5" and exponent -2, so one zero goes between the separator and the
        // digit.
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}
