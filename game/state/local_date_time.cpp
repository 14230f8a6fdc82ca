/*
 * Converts between calendar fields, text and a count of wall-clock seconds. Text passes through
 * Parse and, when a time follows the date, ReadTime; both end in FromFields, which alone decides
 * whether the fields form a real date. ToString runs the day arithmetic backwards. Now reads
 * either the system's local time or a replacement clock kept in a global behind a mutex.
 */
#include "game/state/local_date_time.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

std::mutex g_clockMutex;
std::function<LocalDateTime()> g_clock;

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's method).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 × 146097 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Months are numbered from March = 0. The formula yields the days before the month, for
    // example 306 for January (10).
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A reading position in a text that its owner must keep alive, since only a view is held. The
// readers consume from the front.
struct Cursor {
    std::string_view rest;

    // Digits are consumed even when there are too few of them, so a caller that wants to try
    // another form must work on a copy. A maxDigits of 9 or less keeps the sum within int.
    bool Number(int& out, std::size_t minDigits, std::size_t maxDigits) {
        std::size_t n = 0;
        out = 0;
        while (n < rest.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(rest[n]))) {
            out = out * 10 + (rest[n] - '0');
            ++n;
        }
        rest.remove_prefix(n);
        return n >= minDigits;
    }
    bool Char(char c) {
        if (rest.empty() || rest.front() != c) {
            return false;
        }
        rest.remove_prefix(1);
        return true;
    }
    void Spaces() {
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) {
            rest.remove_prefix(1);
        }
    }
    // Only the text is raised to upper case, so word must be given in capitals. Nothing is
    // consumed on a mismatch.
    bool Word(std::string_view word) {
        if (rest.size() < word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(rest[i])) != word[i]) {
                return false;
            }
        }
        rest.remove_prefix(word.size());
        return true;
    }
};

// h:mm[:ss[.fff]] with an optional AM/PM, then the end of the text; the
// fraction of a second is dropped.
std::optional<LocalDateTime> ReadTime(std::string_view text, int year, int month, int day) {
    Cursor c{text};
    int hour = 0, minute = 0, second = 0;
    if (!c.Number(hour, 1, 2) || !c.Char(':') || !c.Number(minute, 2, 2)) {
        return std::nullopt;
    }
    if (c.Char(':')) {
        if (!c.Number(second, 2, 2)) {
            return std::nullopt;
        }
        int ignored = 0;
        // At most nine digits are read; a tenth stays in the text and fails the end check below.
        if (c.Char('.') && !c.Number(ignored, 1, 9)) {
            return std::nullopt;
        }
    }
    c.Spaces();
    const bool am = c.Word("AM");
    const bool pm = !am && c.Word("PM");
    if (am || pm) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. Without a marker the hour is left
        // for FromFields to check.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    c.Spaces();
    if (!c.rest.empty()) {
        return std::nullopt;
    }
    return LocalDateTime::FromFields(year, month, day, hour, minute, second);
}

} // namespace

LocalDateTime LocalDateTime::Now() {
    {
        std::lock_guard lock(g_clockMutex);
        if (g_clock) {
            // The replacement runs while the mutex is held, so it must not call Now or
            // SetClockForTests itself.
            return g_clock();
        }
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second may be reported as 60, which FromFields would refuse, so it is held at 59.
    return FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec > 59 ? 59 : local.tm_sec)
        .value_or(LocalDateTime{});
}

void LocalDateTime::SetClockForTests(std::function<LocalDateTime()> clock) {
    std::lock_guard lock(g_clockMutex);
    // An empty function brings the system clock back.
    g_clock = std::move(clock);
}

std::optional<LocalDateTime> LocalDateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    // The month is checked before DaysInMonth uses it as an array index; the short-circuit order
    // has to stay.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return LocalDateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

std::string LocalDateTime::ToString() const {
    // Rounds down for times before 1970, so secs stays between 0 and 86399. At -1 the day is -1
    // and secs is 86399, giving 1969-12-31 23:59:59.
    std::int64_t days = m_wallSeconds >= 0 ? m_wallSeconds / 86400 : (m_wallSeconds - 86399) / 86400;
    std::int64_t secs = m_wallSeconds - days * 86400;
    // Civil date from days (inverse of DaysFromCivil).
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Again a month counted from March = 0: 0 to 9 are March to December, 10 and 11 are January
    // and February, whose year is put back by one below.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    return buffer;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    Cursor c{text};
    c.Spaces();
    int a = 0, b = 0, d = 0;
    // Year first: yyyy-MM-dd, yyyy/M/d (also with a 'T' before the time).
    Cursor yearFirst = c;
    // Works on a copy, because a failed attempt has already eaten digits: "12/31/2024" loses its
    // "12" here and must be read afresh as month first.
    if (yearFirst.Number(a, 4, 4) && (yearFirst.Char('-') || yearFirst.Char('/')) && yearFirst.Number(b, 1, 2) &&
        (yearFirst.Char('-') || yearFirst.Char('/')) && yearFirst.Number(d, 1, 2)) {
        if (!yearFirst.Char('T')) {
            yearFirst.Spaces();
        }
        if (yearFirst.rest.empty()) {
            return FromFields(a, b, d, 0, 0, 0);
        }
        // Once the date part matches, a bad time fails the whole text; the other order is not
        // tried.
        return ReadTime(yearFirst.rest, a, b, d);
    }
    // Month first, as en-US writes it: M/d/yyyy h:mm:ss AM.
    Cursor monthFirst = c;
    if (monthFirst.Number(a, 1, 2) && monthFirst.Char('/') && monthFirst.Number(b, 1, 2) && monthFirst.Char('/') &&
        monthFirst.Number(d, 4, 4)) {
        monthFirst.Spaces();
        if (monthFirst.rest.empty()) {
            return FromFields(d, a, b, 0, 0, 0);
        }
        return ReadTime(monthFirst.rest, d, a, b);
    }
    return std::nullopt;
}
