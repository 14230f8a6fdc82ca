#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// A signed duration in 100-nanosecond ticks, with the text form the saved
// state uses: [-][d.]hh:mm:ss[.fffffff] (days only when there is at least
// one, the fraction only when it is not zero).
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan(s * TicksPerSecond); }
    static constexpr TimeSpan FromMinutes(std::int64_t m) { return FromSeconds(m * 60); }
    static constexpr TimeSpan FromHours(std::int64_t h) { return FromSeconds(h * 3600); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600; }
    // Whole minutes and hours, truncated toward zero (a day counts 24 hours).
    constexpr std::int64_t WholeMinutes() const { return m_ticks / TicksPerMinute; }
    constexpr std::int64_t WholeHours() const { return m_ticks / TicksPerHour; }

    std::string ToString() const;
    // Accepts [ws][-]{d | [d.]hh:mm[:ss[.f…]]}[ws] with hours 0-23, minutes
    // and seconds 0-59 and up to seven fraction digits; nothing otherwise.
    static std::optional<TimeSpan> Parse(std::string_view text);

    // Saturate at the ends of the tick range: a saved bank may hold the
    // largest span the text form reads, and the next reward adds to it.
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
        std::int64_t ticks = 0;
        if (__builtin_add_overflow(a.m_ticks, b.m_ticks, &ticks)) {
            return TimeSpan(b.m_ticks > 0 ? std::numeric_limits<std::int64_t>::max()
                                          : std::numeric_limits<std::int64_t>::min());
        }
        return TimeSpan(ticks);
    }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
        std::int64_t ticks = 0;
        if (__builtin_sub_overflow(a.m_ticks, b.m_ticks, &ticks)) {
            return TimeSpan(b.m_ticks < 0 ? std::numeric_limits<std::int64_t>::max()
                                          : std::numeric_limits<std::int64_t>::min());
        }
        return TimeSpan(ticks);
    }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    std::int64_t m_ticks = 0;
};
