#include "framework/utility/int_extension.h"

#include <charconv>
#include <system_error>

namespace {

std::string GroupedText(bool negative, std::uint64_t magnitude, const NumberCulture& culture) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    const auto count = static_cast<std::size_t>(end - digits);

    std::string text;
    text.reserve(count + (count / 3) * culture.GroupSeparator.size() + 1);
    if (negative) {
        // The pattern's own literal, not the culture's negative sign.
        text.push_back('-');
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0 && (count - i) % 3 == 0) {
            text += culture.GroupSeparator;
        }
        text.push_back(digits[i]);
    }
    return text;
}

} // namespace

std::string IntExtension::ToCurrency(std::int32_t num, const NumberCulture& culture) {
    return ToCurrency(std::int64_t{num}, culture);
}

std::string IntExtension::ToCurrency(std::int64_t num, const NumberCulture& culture) {
    // 0 - (unsigned)num is the magnitude even for the minimum, whose
    // negation overflows in signed arithmetic.
    const auto bits = static_cast<std::uint64_t>(num);
    return num < 0 ? GroupedText(true, 0 - bits, culture) : GroupedText(false, bits, culture);
}
