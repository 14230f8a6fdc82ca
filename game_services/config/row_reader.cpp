/*
 * Fetches one member of a table element and checks it before converting. Every reader goes through
 * FindMember, and the two integer readers then share one truncation and range check, so their
 * final casts cannot overflow. Errors raised here name only the member; the table adds the
 * location.
 */
#include "game_services/config/row_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "game_services/config/table_format_error.h"

namespace cfg {
namespace {

using Reason = TableFormatError::Reason;

enum class MemberKind { Number, Text };

// "an array", "a string", ... for the messages.
std::string KindWithArticle(const Json& value) {
    const std::string kind = value.type_name();
    const bool vowel = !kind.empty() && std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + kind;
}

// Gives the shortest text that reads back as the same double, so 3000000000 prints as "3e+09".
std::string NumberText(double number) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("a number");
}

// The result refers into the element, which must outlive it.
const Json& FindMember(const Json& element, const char* name, MemberKind kind) {
    if (!element.is_object()) {
        // Only this case of MissingMember carries a detail; Describe tells it from an absent
        // member by that.
        throw TableFormatError(name, Reason::MissingMember, KindWithArticle(element));
    }
    const auto member = element.find(name);
    if (member == element.end()) {
        throw TableFormatError(name, Reason::MissingMember, "");
    }
    // A member that is present but null counts as the wrong kind, not as missing, and the string
    // "5" is no number.
    const bool kindMatches = kind == MemberKind::Text ? member->is_string() : member->is_number();
    if (!kindMatches) {
        throw TableFormatError(name, Reason::WrongKind,
                               KindWithArticle(*member) + ", expected " +
                                   (kind == MemberKind::Text ? "a string" : "a number"));
    }
    return *member;
}

// The truncated number when it lies in [low, high); NaN fails every
// comparison and so lands here as out of range too.
double TruncatedNumber(const Json& element, const char* name, double low, double high, const char* width) {
    const double number = FindMember(element, name, MemberKind::Number).get<double>();
    // Truncated before the comparison, so 2147483647.9 still fits 32 bits and reads as 2147483647,
    // while 2147483648 is refused.
    const double truncated = std::trunc(number);
    if (!(truncated >= low && truncated < high)) {
        const std::string why = std::isfinite(number) ? std::string(", outside the range of ") + width
                                                      : std::string(", not a finite number");
        throw TableFormatError(name, Reason::NumberOutOfRange, NumberText(number) + why);
    }
    return truncated;
}

} // namespace

std::int32_t ReadIntMember(const Json& element, const char* name) {
    // [-2^31, 2^31)
    return static_cast<std::int32_t>(TruncatedNumber(element, name, -2147483648.0, 2147483648.0, "a 32-bit integer"));
}

// The upper end is excluded because 2^63 - 1 has no exact double: written in a table it rounds to
// 2^63 and is refused.
std::int64_t ReadLongMember(const Json& element, const char* name) {
    // [-2^63, 2^63): both bounds are exact doubles.
    return static_cast<std::int64_t>(
        TruncatedNumber(element, name, -9223372036854775808.0, 9223372036854775808.0, "a 64-bit integer"));
}

std::string ReadTextMember(const Json& element, const char* name) {
    return FindMember(element, name, MemberKind::Text).get<std::string>();
}

} // namespace cfg
