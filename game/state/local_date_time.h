#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/time_span.h"

// A local date and time to the second, held as the wall-clock reading
// (seconds since 1970-01-01 00:00:00 of the local calendar), so that the
// difference of two readings is the difference of the clocks on the wall.
class LocalDateTime {
public:
    constexpr LocalDateTime() = default;
    constexpr explicit LocalDateTime(std::int64_t wallSeconds) : m_wallSeconds(wallSeconds) {}

    // The local clock, which tests may replace.
    static LocalDateTime Now();
    static void SetClockForTests(std::function<LocalDateTime()> clock);

    static std::optional<LocalDateTime> FromFields(int year, int month, int day, int hour, int minute, int second);

    constexpr std::int64_t WallSeconds() const { return m_wallSeconds; }

    // The stored form: yyyy-MM-dd HH:mm:ss, whatever the locale.
    std::string ToString() const;
    // That form first, then the common general forms of other locales
    // ("yyyy/M/d H:mm:ss", "M/d/yyyy h:mm:ss AM", ISO with a 'T'); nothing
    // when none reads.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    friend constexpr TimeSpan operator-(LocalDateTime a, LocalDateTime b) {
        return TimeSpan::FromSeconds(a.m_wallSeconds - b.m_wallSeconds);
    }
    friend constexpr LocalDateTime operator+(LocalDateTime a, TimeSpan span) {
        return LocalDateTime(a.m_wallSeconds + span.Ticks() / TimeSpan::TicksPerSecond);
    }
    friend constexpr auto operator<=>(LocalDateTime, LocalDateTime) = default;

private:
    std::int64_t m_wallSeconds = 0;
};
