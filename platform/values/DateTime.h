#pragma once
// A calendar date and time of day counted in ticks of 100 ns since
// 0001-01-01 00:00:00 (proleptic Gregorian calendar): a kind (local, UTC or unspecified) that comparisons
// ignore, range 0001-01-01 to 9999-12-31 23:59:59.9999999, Add* rounding and overflow checks, and custom
// format patterns in the invariant culture for both ToString and TryParseExact. A plain value type: safe to
// copy and to use from any thread. Errors: std::out_of_range for a date or time outside the calendar or the
// range, FormatError (platform/values/ValueErrors.h) for patterns and parses.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/TimeSpan.h"

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    // Throws std::out_of_range outside [MinTicks, MaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Calendar fields; throw std::out_of_range for an invalid date or time
    // (month 13, 31-02, year 0, hour 24, millisecond 1000, ...).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    // The current local time, local date and UTC time from DateClock (which
    // tests can set). Thread-safe.
    static DateTime Now();
    static DateTime Today();
    static DateTime UtcNow();

    static bool IsLeapYear(int year);             // throws std::out_of_range outside 1..9999
    static int DaysInMonth(int year, int month);  // throws std::out_of_range for a bad year or month
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_ticks, kind); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    ::platform::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1..366
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    // Each keeps the kind and throws std::out_of_range when the result leaves
    // the range. Fractional values are rounded to the nearest millisecond
    // (half away from zero) before they are added.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Calendar months: the day is clamped to the length of the target month
    // (31-01 + 1 month = 29-02 in a leap year); the time of day is kept.
    // |months| must be at most 120000.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;  // |years| at most 10000; 29-02 + 1 year = 28-02

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.m_ticks - b.m_ticks); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }

    // Compare the ticks only: the kind takes no part.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_ticks == b.m_ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.m_ticks <=> b.m_ticks;
    }

    // Custom pattern, invariant culture: d dd ddd dddd, M MM MMM MMMM, y yy yyy
    // yyyy yyyyy, h hh H HH, m mm, s ss, f..fffffff, F..FFFFFFF, t tt, ':' and
    // '/' (as themselves), 'quoted' and "quoted" literals, \x escapes, %x for a
    // single specifier, any other character as itself. A one-character pattern
    // is read as a custom pattern too (never as a one-letter standard format).
    // Throws FormatError for a malformed or unsupported pattern
    // (unterminated quote, a trailing \ or %, more than 7 f, the time-zone and
    // era specifiers K, z, g).
    std::string ToString(std::string_view pattern) const;
    // The invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

    // Exact parse against a custom pattern with the invariant culture and no
    // allowances: dd MM yy HH hh mm ss need exactly two
    // digits and yyyy exactly four, d M y H h m s take one or two, f..f exactly
    // as many as given and F..F up to as many; names and AM/PM match without
    // regard to case; no white space is skipped and the whole text must be
    // used. A date that does not exist (31-02-2024) is refused. Missing fields
    // default thus: no date at all gives today's date (DateClock), a
    // missing time gives midnight. The result is of unspecified kind.
    // A malformed pattern gives nullopt.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);
    // As TryParseExact; throws FormatError with the message
    // "String was not recognized as a valid DateTime." when it does not parse.
    static DateTime ParseExact(std::string_view text, std::string_view pattern);

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace platform
