/*
 * Pins the text forms and arithmetic of TimeSpan, a signed 64-bit count of 100 ns ticks, and of
 * LocalDateTime, a date and time written to the second. Both Parse functions return an empty
 * optional for text they refuse, so most tests feed text in and compare the value or its absence.
 */
#include <limits>

#include <gtest/gtest.h>

#include "game/state/local_date_time.h"
#include "game/state/time_span.h"

namespace {

TEST(TimeSpanTest, TextRoundTrips) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // 30 hours become one day and 6 hours, written 1.06:00:00. The sign stands once in front of
    // the whole span, and the seven-digit fraction appears only when it is not zero.
    const Case cases[] = {
        {TimeSpan::FromHours(3), "03:00:00"},
        {TimeSpan::FromHours(30), "1.06:00:00"},
        {TimeSpan(), "00:00:00"},
        {TimeSpan(-5'000'000), "-00:00:00.5000000"},
        {TimeSpan(15'000'000), "00:00:01.5000000"},
        {TimeSpan::FromSeconds(-3600 * 25 - 1), "-1.01:00:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        EXPECT_EQ(TimeSpan::Parse(c.text), c.span) << c.text;
    }
}

TEST(TimeSpanTest, TheExtremesRoundTrip) {
    // The minimum has no positive counterpart in 64 bits, so text code that simply negates the
    // value would overflow on it.
    for (TimeSpan span :
         {TimeSpan(std::numeric_limits<std::int64_t>::max()), TimeSpan(std::numeric_limits<std::int64_t>::min())}) {
        EXPECT_EQ(TimeSpan::Parse(span.ToString()), span) << span.ToString();
    }
}

TEST(TimeSpanTest, SumsAndDifferencesStopAtTheEndsOfTheRange) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(TimeSpan(max) + TimeSpan::FromHours(4), TimeSpan(max));
    EXPECT_EQ(TimeSpan(min) + TimeSpan(-1), TimeSpan(min));
    EXPECT_EQ(TimeSpan(min) - TimeSpan::FromSeconds(1), TimeSpan(min));
    // The true difference is about twice the maximum. Rewriting it as max + (-min) would overflow
    // in the negation before the sum could be limited.
    EXPECT_EQ(TimeSpan(max) - TimeSpan(min), TimeSpan(max));
    EXPECT_EQ(TimeSpan::FromHours(3) + TimeSpan::FromMinutes(10) - TimeSpan::FromSeconds(1),
              TimeSpan(TimeSpan::FromMinutes(190).Ticks() - TimeSpan::TicksPerSecond));
}

TEST(TimeSpanTest, ParseAcceptsTheGeneralFormsAndRejectsTheRest) {
    EXPECT_EQ(TimeSpan::Parse("2"), TimeSpan::FromHours(48)) << "a bare number is days";
    EXPECT_EQ(TimeSpan::Parse(" 1:30 "), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan::Parse("00:00:00.5"), TimeSpan(5'000'000));
    // Hours end at 23, minutes and seconds at 59, and a fraction has at most seven digits.
    // 99999999 days has valid fields but comes to about 8.6e19 ticks, beyond 64 bits.
    for (const char* bad : {"", "-", "abc", "24:00:00", "00:60:00", "00:00:60", "1.2.3", "00:00:00.12345678",
                            "99999999.00:00:00", "--1"}) {
        EXPECT_FALSE(TimeSpan::Parse(bad).has_value()) << bad;
    }
}

TEST(LocalDateTimeTest, StoredFormRoundTripsToTheSecond) {
    auto when = LocalDateTime::FromFields(2026, 12, 31, 23, 59, 58);
    ASSERT_TRUE(when);
    EXPECT_EQ(when->ToString(), "2026-12-31 23:59:58");
    EXPECT_EQ(LocalDateTime::Parse(when->ToString()), when);
    auto leap = LocalDateTime::FromFields(2024, 2, 29, 0, 0, 0);
    EXPECT_EQ(LocalDateTime::Parse(leap->ToString()), leap);
}

TEST(LocalDateTimeTest, OtherLocalesGeneralFormsAreRead) {
    auto expected = LocalDateTime::FromFields(2026, 3, 4, 17, 5, 9);
    // A leading year means year, month, day; otherwise the month comes first, so 3/4/2026 is 4
    // March and 13/4/2026 is refused below. Fractions of a second are dropped.
    for (const char* text : {"2026-03-04 17:05:09", "2026/3/4 17:05:09", "3/4/2026 5:05:09 PM", "2026-03-04T17:05:09",
                             "2026-03-04 17:05:09.123"}) {
        EXPECT_EQ(LocalDateTime::Parse(text), expected) << text;
    }
    // 12 AM is hour 0, not 12.
    EXPECT_EQ(LocalDateTime::Parse("3/4/2026 12:00:00 AM"), LocalDateTime::FromFields(2026, 3, 4, 0, 0, 0));
    for (const char* bad : {"", "yesterday", "2026-02-30 00:00:00", "2026-03-04 25:00:00", "13/4/2026 1:00:00"}) {
        EXPECT_FALSE(LocalDateTime::Parse(bad).has_value()) << bad;
    }
}

TEST(LocalDateTimeTest, DifferencesAreWallClockHours) {
    auto a = *LocalDateTime::FromFields(2026, 12, 31, 10, 0, 0);
    auto b = *LocalDateTime::FromFields(2027, 1, 1, 13, 59, 0);
    EXPECT_EQ((b - a).TotalHours(), 27 + 59.0 / 60);
}

} // namespace
