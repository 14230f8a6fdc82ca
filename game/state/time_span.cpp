/*
 * Converts spans to text and back, keeping the sign apart from an unsigned count of ticks.
 * ToString peels the fraction, the seconds and the days off that count; Parse reads the fields
 * from left to right, checks their ranges and builds the count again. A printed span parses back
 * to the same ticks, both ends of the range included.
 */
#include "game/state/time_span.h"

#include <cctype>
#include <cstdio>
#include <limits>

std::string TimeSpan::ToString() const {
    // Magnitude in unsigned arithmetic so the most negative span prints too.
    std::uint64_t ticks = m_ticks < 0 ? 0 - static_cast<std::uint64_t>(m_ticks) : static_cast<std::uint64_t>(m_ticks);
    const std::uint64_t perSecond = TicksPerSecond;
    // For example, 937,845,000,000 ticks leave a fraction of 5,000,000 and 93,784 seconds, which
    // print as 1.02:03:04.5000000.
    std::uint64_t fraction = ticks % perSecond;
    std::uint64_t seconds = ticks / perSecond;
    std::uint64_t days = seconds / 86400;
    seconds %= 86400;
    char buffer[64];
    std::string text = m_ticks < 0 ? "-" : "";
    if (days > 0) {
        text += std::to_string(days) + ".";
    }
    std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    text += buffer;
    if (fraction != 0) {
        // A tick is the seventh decimal place, so the leading zeros matter: 5 ticks print as
        // .0000005.
        std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
        text += buffer;
    }
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Reads digits into a number; fails on none or on overflow.
    auto number = [](std::string_view& rest, std::uint64_t& out, std::size_t maxDigits) {
        std::size_t n = 0;
        out = 0;
        while (n < rest.size() && std::isdigit(static_cast<unsigned char>(rest[n]))) {
            // One digit too many fails instead of ending the number, so minutes of "123" are
            // refused and not read as 12. The limit, at most 8 here, also keeps `out` from
            // overflowing.
            if (n == maxDigits) {
                return false;
            }
            out = out * 10 + static_cast<std::uint64_t>(rest[n] - '0');
            ++n;
        }
        rest.remove_prefix(n);
        return n > 0;
    };

    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    std::string_view rest = text;
    std::uint64_t first = 0;
    if (!number(rest, first, 8)) {
        return std::nullopt;
    }
    if (rest.empty()) {
        days = first; // a bare number is whole days
    } else {
        // What follows the first number decides its meaning: "5" is five days, "5.02:00" five days
        // and two hours, "5:00" five hours.
        if (rest.front() == '.') {
            days = first;
            rest.remove_prefix(1);
            if (!number(rest, hours, 2)) {
                return std::nullopt;
            }
        } else {
            hours = first;
        }
        if (rest.empty() || rest.front() != ':') {
            return std::nullopt;
        }
        rest.remove_prefix(1);
        if (!number(rest, minutes, 2)) {
            return std::nullopt;
        }
        if (!rest.empty() && rest.front() == ':') {
            rest.remove_prefix(1);
            if (!number(rest, seconds, 2)) {
                return std::nullopt;
            }
            if (!rest.empty() && rest.front() == '.') {
                rest.remove_prefix(1);
                std::size_t before = rest.size();
                if (!number(rest, fraction, 7)) {
                    return std::nullopt;
                }
                // Scales a short fraction to ticks: ".5" is read as 5 and padded to 5,000,000,
                // while ".05" becomes 500,000.
                for (std::size_t digits = before - rest.size(); digits < 7; ++digits) {
                    fraction *= 10;
                }
            }
        }
        // Leftover text fails as well. Hours stop at 23 even without a day part, so a full day
        // must be written "1" or "1.00:00:00", not "24:00:00".
        if (!rest.empty() || hours > 23 || minutes > 59 || seconds > 59) {
            return std::nullopt;
        }
    }
    const std::uint64_t totalSeconds = ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
    constexpr auto maxTicks = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Must come before the multiplication, which could otherwise wrap; past this test the product
    // and the fraction fit in 64 unsigned bits.
    if (totalSeconds > maxTicks / static_cast<std::uint64_t>(TicksPerSecond)) {
        return std::nullopt;
    }
    const std::uint64_t ticks = totalSeconds * static_cast<std::uint64_t>(TicksPerSecond) + fraction;
    // The negative range reaches one tick further than the positive one.
    if (ticks > maxTicks + (negative ? 1 : 0)) {
        return std::nullopt;
    }
    // Negated while still unsigned, because the magnitude of the most negative span does not fit a
    // positive int64.
    return TimeSpan(negative ? static_cast<std::int64_t>(0 - ticks) : static_cast<std::int64_t>(ticks));
}
