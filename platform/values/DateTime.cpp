/*
 * Converts between a tick count and calendar fields, and writes and reads dates through pattern
 * strings. A value is one count of ticks since 0001-01-01 plus a kind; PartsFromTicks computes the
 * calendar fields on demand and DaysFromDate goes the other way. Formatting and parsing share
 * PatternLexer, so both split a pattern into the same tokens. Parsing has two stages: ParseField
 * collects raw fields in a ParseState, then Resolve fills the gaps, checks the ranges and builds
 * the value. Results outside the calendar throw std::out_of_range, and a bad pattern throws
 * FormatError, except in TryParseExact, which returns nullopt.
 */
#include "platform/values/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/values/DateClock.h"
#include "platform/values/ValueErrors.h"

namespace platform {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// The cycle lengths nest with leap-day corrections: a century is 25 four-year cycles less one day
// (25 * 1461 - 1 = 36524), and 400 years are four centuries plus one day (4 * 36524 + 1 = 146097).
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;
constexpr int kDaysPerYear = 365;
// Milliseconds from 0001-01-01 to 10000-01-01: the bound of the Add* steps.
constexpr std::int64_t kMaxMillis = 3'652'059LL * 86'400'000LL;

// Entry m - 1 is the number of days before month m. The thirteenth entry, the length of the year,
// lets table[month] - table[month - 1] work for December and ends the month search in
// PartsFromTicks.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Indexed by the day-of-week number, where Sunday is 0, for both printing and parsing, so the
// order must not change.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kAbbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                                  "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kAbbreviatedMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kAmDesignator = "AM";
constexpr std::string_view kPmDesignator = "PM";

constexpr bool IsLeap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days since 0001-01-01 for a valid date, or -1 when the date does not exist.
std::int64_t DaysFromDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return -1;
    const auto& table = IsLeap(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > table[month] - table[month - 1]) return -1;
    // Counts the full years before this one and their leap days. For 2000-03-01, y is 1999: 729635
    // + 499 - 19 + 4 = 730119 days, plus 60 days before March in a leap year, plus day 1 less 1,
    // gives 730179.
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

// Ticks of a time of day, or -1 when a field is out of range.
std::int64_t TicksFromTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return -1;
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// The 400/100/4/1-year cycle walk of the Gregorian calendar.
DateParts PartsFromTicks(std::int64_t ticks) {
    int n = static_cast<int>(ticks / kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle divides to a fifth century that does not exist: n = 146096
    // gives 4. Clamping to 3 keeps that day in year 400, where it ends up as day 366.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    // The same clamp for the last day of a leap year: a remainder of 1460 days gives 4, but
    // belongs to the fourth year as its 366th day.
    if (y1 == 4) y1 = 3;
    n -= y1 * kDaysPerYear;
    DateParts parts{};
    parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    parts.dayOfYear = n + 1;
    // The fourth year of a cycle is leap, unless it closes a century (y4 is 24), and then only
    // when that century is the fourth of the 400 years.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& table = leap ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 gives a first guess that is never too late, as no month is longer than 31
    // days; the loop then moves forward. Day index 59 of a common year starts at month 2, and
    // since 59 >= table[2] it moves on to March 1.
    int m = (n >> 5) + 1;
    while (n >= table[m]) ++m;
    parts.month = m;
    parts.day = n - table[m - 1] + 1;
    return parts;
}

// Turns the -1 results into exceptions for the constructors, with a bad date reported before a bad
// time. Parsing calls the two helpers directly, so that it can return nullopt instead.
std::int64_t CheckedTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const std::int64_t days = DaysFromDate(year, month, day);
    if (days < 0)
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    const std::int64_t time = TicksFromTime(hour, minute, second, millisecond);
    if (time < 0)
        throw std::out_of_range(
            "Hour, Minute, Second or Millisecond parameters describe an un-representable DateTime.");
    return days * kTicksPerDay + time;
}

[[noreturn]] void ThrowAddOutOfRange() {
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
}

[[noreturn]] void ThrowBadPattern() {
    throw FormatError("Input string was not in a correct format.");
}

// ---- pattern tokens ---------------------------------------------------------

struct Token {
    enum class Type { End, Field, Literal, Error } type = Type::End;
    char field = 0;            // d f F h H m M s t y
    int length = 0;            // repeat count of the field
    std::string literal;       // text to emit or match
    // Stays false for a quoted or escaped dot, which the text being parsed must then contain even
    // when an F field follows.
    bool unquotedDot = false;  // a bare '.', which may precede an optional F fraction
};

bool IsFieldChar(char c) {
    switch (c) {
        case 'd':
        case 'f':
        case 'F':
        case 'h':
        case 'H':
        case 'm':
        case 'M':
        case 's':
        case 't':
        case 'y':
            return true;
        default:
            return false;
    }
}

class PatternLexer {
public:
    explicit PatternLexer(std::string_view pattern) : m_p(pattern) {}

    // Returns one token and moves past it; at the end of the pattern it keeps returning End.
    // Callers stop at the first Error, so the position after one does not matter.
    Token Next() {
        Token token;
        if (m_pos >= m_p.size()) return token;
        const char c = m_p[m_pos];
        if (IsFieldChar(c)) {
            std::size_t end = m_pos;
            while (end < m_p.size() && m_p[end] == c) ++end;
            return Field(c, static_cast<int>(end - m_pos), end);
        }
        switch (c) {
            case 'K':
            case 'z':
            case 'g':  // time zone and era: not supported
                token.type = Token::Type::Error;
                return token;
            case '%': {
                if (m_pos + 1 >= m_p.size() || m_p[m_pos + 1] == '%') {
                    token.type = Token::Type::Error;
                    return token;
                }
                const char next = m_p[m_pos + 1];
                // The percent sign makes a field of exactly one letter, whatever follows. "%dd" is
                // therefore two one-letter day fields, and prints day 5 as "55".
                if (IsFieldChar(next)) return Field(next, 1, m_pos + 2);
                m_pos += 1;  // the following character is read on its own
                // This recursion goes one level deep at most, because a second percent sign has
                // already been refused.
                return Next();
            }
            case '\\':
                if (m_pos + 1 >= m_p.size()) {
                    token.type = Token::Type::Error;
                    return token;
                }
                token.type = Token::Type::Literal;
                token.literal.assign(1, m_p[m_pos + 1]);
                m_pos += 2;
                return token;
            case '\'':
            case '"': {
                token.type = Token::Type::Literal;
                std::size_t i = m_pos + 1;
                for (;;) {
                    if (i >= m_p.size()) {
                        token.type = Token::Type::Error;
                        return token;
                    }
                    const char q = m_p[i++];
                    if (q == c) break;
                    // Inside quotes a backslash takes the next character as it is, so the text can
                    // contain its own delimiter. The other kind of quote needs no escape, since
                    // only the opening character ends the literal.
                    if (q == '\\') {
                        if (i >= m_p.size()) {
                            token.type = Token::Type::Error;
                            return token;
                        }
                        token.literal.push_back(m_p[i++]);
                    } else {
                        token.literal.push_back(q);
                    }
                }
                m_pos = i;
                return token;
            }
            default:
                // ':' and '/' are the invariant culture's separators, i.e. themselves.
                token.type = Token::Type::Literal;
                token.literal.assign(1, c);
                token.unquotedDot = c == '.';
                m_pos += 1;
                return token;
        }
    }

    // Looks at the next token without consuming it.
    Token Peek() {
        const std::size_t saved = m_pos;
        Token token = Next();
        m_pos = saved;
        return token;
    }

private:
    Token Field(char c, int length, std::size_t end) {
        Token token;
        // Seven digits reach a single tick, the finest step a value can hold.
        if ((c == 'f' || c == 'F') && length > 7) {
            token.type = Token::Type::Error;
            return token;
        }
        token.type = Token::Type::Field;
        token.field = c;
        token.length = length;
        m_pos = end;
        return token;
    }

    std::string_view m_p;
    std::size_t m_pos = 0;
};

// ---- formatting ------------------------------------------------------------

void AppendPadded(std::string& out, std::int64_t value, int width) {
    // Digits are produced from the last to the first and then copied out in reverse. The value
    // must not be negative. The width is a minimum, never a cut: 7 at width 2 gives "07", and 2024
    // at width 3 gives "2024". The do loop makes zero print one digit.
    char buffer[24];
    int n = 0;
    do {
        buffer[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i) out.push_back('0');
    while (n > 0) out.push_back(buffer[--n]);
}

// ---- parsing ---------------------------------------------------------------

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The raw fields as read, where -1 means the pattern did not supply the field. Ranges are left to
// Resolve, because whether a day is valid depends on a month and year that may come later in the
// text.
struct ParseState {
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    std::int64_t fractionTicks = -1;
    int dayOfWeek = -1;
    int timeMark = -1;  // 0 AM, 1 PM
    bool twoDigitYear = false;
    bool hour12 = false;
};

// A field given twice must agree with itself.
bool SetOnce(int& slot, int value) {
    // Numeric and named months share one slot, so "MM MMM" accepts "03 Mar" but refuses "03 Apr".
    if (slot == -1) {
        slot = value;
        return true;
    }
    return slot == value;
}

class TextCursor {
public:
    explicit TextCursor(std::string_view text) : m_t(text) {}

    bool AtEnd() const { return m_pos >= m_t.size(); }

    // Reads between minDigits and maxDigits ASCII digits, as many as there are.
    // A field may be wider than any valid value ("yyyyyyyyyy"), so the value
    // saturates at kDigitsCap: it stays out of every field's range without
    // overflowing, and validation refuses it.
    bool Digits(int minDigits, int maxDigits, int& value) {
        constexpr int kDigitsCap = 100'000'000;
        int count = 0;
        int result = 0;
        // Takes digits greedily and never gives any back: with the pattern "dM", the text "11" is
        // read as day 11 and then fails for lack of a month. Digits already read stay consumed on
        // failure, which is harmless because the caller drops the whole parse.
        while (count < maxDigits && m_pos < m_t.size() && m_t[m_pos] >= '0' && m_t[m_pos] <= '9') {
            if (result < kDigitsCap) result = result * 10 + (m_t[m_pos] - '0');
            ++m_pos;
            ++count;
        }
        value = result;
        return count >= minDigits;
    }

    bool Match(std::string_view literal) {
        // The position never passes the end of the text, so substr cannot throw; near the end it
        // yields a shorter piece that fails to compare equal. An empty quoted literal matches
        // without moving.
        if (m_t.substr(m_pos, literal.size()) != literal) return false;
        m_pos += literal.size();
        return true;
    }

    bool MatchIgnoreCase(std::string_view word) {
        if (m_t.size() - m_pos < word.size() || !EqualsIgnoreCase(m_t.substr(m_pos, word.size()), word))
            return false;
        m_pos += word.size();
        return true;
    }

    template <std::size_t N>
    int MatchName(const std::array<std::string_view, N>& names) {
        // The first match wins, so no name in a table may be the beginning of a later one.
        for (std::size_t i = 0; i < N; ++i)
            if (MatchIgnoreCase(names[i])) return static_cast<int>(i);
        return -1;
    }

private:
    std::string_view m_t;
    std::size_t m_pos = 0;
};

bool ParseField(TextCursor& cur, const Token& token, ParseState& st) {
    const int len = token.length;
    int value = 0;
    switch (token.field) {
        case 'd':
            if (len <= 2) return cur.Digits(len, 2, value) && SetOnce(st.day, value);
            value = cur.MatchName(len == 3 ? kAbbreviatedDayNames : kDayNames);
            return value >= 0 && SetOnce(st.dayOfWeek, value);
        case 'M':
            if (len <= 2) return cur.Digits(len, 2, value) && SetOnce(st.month, value);
            value = cur.MatchName(len == 3 ? kAbbreviatedMonthNames : kMonthNames);
            return value >= 0 && SetOnce(st.month, value + 1);
        case 'y':
            if (len <= 2) {
                st.twoDigitYear = true;
                return cur.Digits(len, 2, value) && SetOnce(st.year, value);
            }
            // Three or more letters demand exactly that many digits, so "yyyy" refuses "24", and
            // such a year is taken literally unless a short year field also appears.
            return cur.Digits(len, len, value) && SetOnce(st.year, value);
        case 'h':
            st.hour12 = true;
            // Any repeat count above two is treated as two, for this and the other time-of-day
            // fields, which mirrors the width limit in ToString.
            if (!cur.Digits(len < 2 ? 1 : 2, 2, value)) return false;
            return SetOnce(st.hour, value);
        case 'H':
            return cur.Digits(len < 2 ? 1 : 2, 2, value) && SetOnce(st.hour, value);
        case 'm':
            return cur.Digits(len < 2 ? 1 : 2, 2, value) && SetOnce(st.minute, value);
        case 's':
            return cur.Digits(len < 2 ? 1 : 2, 2, value) && SetOnce(st.second, value);
        case 'f':
        case 'F': {
            // 'f' needs every digit, 'F' takes what is there (possibly none).
            int digits = 0;
            std::int64_t ticks = 0;
            for (; digits < len; ++digits) {
                int d = 0;
                if (!cur.Digits(1, 1, d)) break;
                ticks = ticks * 10 + d;
            }
            if (token.field == 'f' && digits < len) return false;
            // Scales the digits read to ticks, as if zeros followed them: "125" becomes 1,250,000
            // and "5" becomes 5,000,000, half a second. With no digits at all, an 'F' field yields
            // 0.
            for (int i = digits; i < 7; ++i) ticks *= 10;
            if (st.fractionTicks == -1) st.fractionTicks = ticks;
            return st.fractionTicks == ticks;
        }
        case 't': {
            int mark = -1;
            // A single-letter mark must be an upper-case A or P, while the two-letter form ignores
            // case.
            if (len == 1) {
                if (cur.Match(kAmDesignator.substr(0, 1)))
                    mark = 0;
                else if (cur.Match(kPmDesignator.substr(0, 1)))
                    mark = 1;
            } else {
                if (cur.MatchIgnoreCase(kAmDesignator))
                    mark = 0;
                else if (cur.MatchIgnoreCase(kPmDesignator))
                    mark = 1;
            }
            return mark >= 0 && SetOnce(st.timeMark, mark);
        }
        default:
            return false;
    }
}

std::optional<DateTime> Resolve(ParseState& st) {
    if (st.twoDigitYear && st.year >= 0 && st.year < 100) {
        // Two-digit years fall in 1930..2029, the invariant calendar's window.
        st.year += st.year > 29 ? 1900 : 2000;
    }
    if (st.year == -1 || st.month == -1 || st.day == -1) {
        // Without any date field the result falls on today, as DateClock tells it, so an override
        // affects parsing too. A year alone means January 1 of that year.
        if (st.month == -1 && st.day == -1) {
            if (st.year == -1) {
                const DateTime now = DateClock::Now();
                st.year = now.Year();
                st.month = now.Month();
                st.day = now.Day();
            } else {
                st.month = 1;
                st.day = 1;
            }
        } else {
            // A missing year becomes the current one, so "02-29" read as "MM-dd" succeeds only in
            // a leap year. A missing month or day becomes 1.
            if (st.year == -1) st.year = DateClock::Now().Year();
            if (st.month == -1) st.month = 1;
            if (st.day == -1) st.day = 1;
        }
    }
    if (st.hour == -1) st.hour = 0;
    if (st.minute == -1) st.minute = 0;
    if (st.second == -1) st.second = 0;

    if (st.hour12) {
        if (st.timeMark == -1) st.timeMark = 0;  // a 12-hour field without AM/PM reads as AM
        if (st.hour > 12) return std::nullopt;
        // On the 12-hour clock 12 AM is hour 0 and 12 PM stays 12, while the other PM hours move
        // up by 12, so 3 PM becomes 15.
        if (st.timeMark == 0) {
            if (st.hour == 12) st.hour = 0;
        } else if (st.hour != 12) {
            st.hour += 12;
        }
    } else if ((st.timeMark == 0 && st.hour >= 12) || (st.timeMark == 1 && st.hour < 12)) {
        // With a 24-hour field the mark only confirms the hour: "14:00 PM" passes and "09:00 PM"
        // does not. A PM mark without any hour field fails too, since the hour has defaulted to 0.
        return std::nullopt;  // "13:00 AM"
    }

    const std::int64_t days = DaysFromDate(st.year, st.month, st.day);
    // Milliseconds are passed as 0 because the fraction is kept in ticks, which are finer, and is
    // added separately below.
    const std::int64_t time = TicksFromTime(st.hour, st.minute, st.second, 0);
    if (days < 0 || time < 0) return std::nullopt;
    DateTime result(days * kTicksPerDay + time + (st.fractionTicks > 0 ? st.fractionTicks : 0));
    // A weekday name never helps to choose the date; it can only contradict it.
    if (st.dayOfWeek != -1 && st.dayOfWeek != static_cast<int>(result.DayOfWeek())) return std::nullopt;
    return result;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (ticks < MinTicks || ticks > MaxTicks)
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : m_ticks(CheckedTicks(year, month, day, 0, 0, 0, 0)), m_kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : m_ticks(CheckedTicks(year, month, day, hour, minute, second, 0)), m_kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_ticks(CheckedTicks(year, month, day, hour, minute, second, millisecond)), m_kind(kind) {}

DateTime DateTime::Now() {
    return DateClock::Now();
}
DateTime DateTime::Today() {
    return DateClock::Today();
}
DateTime DateTime::UtcNow() {
    return DateClock::UtcNow();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    return IsLeap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    const auto& table = IsLeap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

int DateTime::Year() const {
    return PartsFromTicks(m_ticks).year;
}
int DateTime::Month() const {
    return PartsFromTicks(m_ticks).month;
}
int DateTime::Day() const {
    return PartsFromTicks(m_ticks).day;
}
int DateTime::DayOfYear() const {
    return PartsFromTicks(m_ticks).dayOfYear;
}

::platform::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<::platform::DayOfWeek>((m_ticks / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(m_ticks - m_ticks % kTicksPerDay, m_kind);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left on each side instead of testing the sum, which could overflow
    // for a large span.
    if (ticks > MaxTicks - m_ticks || ticks < -m_ticks) ThrowAddOutOfRange();
    return DateTime(m_ticks + ticks, m_kind);
}

DateTime DateTime::Subtract(TimeSpan span) const {
    // The smallest 64-bit value has no positive counterpart, so it must be refused before the
    // negation below.
    if (span.Ticks() == INT64_MIN) ThrowAddOutOfRange();
    return AddTicks(-span.Ticks());
}

namespace {
// value * millisPerUnit rounded to a whole millisecond, half away from zero,
// computed exactly: a product in double arithmetic is itself rounded, and that
// rounding can move a value across the half of a millisecond.
DateTime AddScaled(const DateTime& base, double value, std::int64_t millisPerUnit) {
    // Far beyond the range (the infinities and NaN included): no exact product needed.
    if (!(std::fabs(value) * static_cast<double>(millisPerUnit) < 2.0 * static_cast<double>(kMaxMillis)))
        ThrowAddOutOfRange();
    using u128 = unsigned __int128;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // |value| = fraction * 2^exponent
    // |value| = mantissa * 2^shift with a 53-bit integer mantissa.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    const u128 product = static_cast<u128>(mantissa) * static_cast<std::uint64_t>(millisPerUnit);
    u128 millis;
    if (shift >= 0) {
        millis = product << shift;  // below 2 * kMaxMillis by the check above
    } else if (shift <= -100) {
        millis = 0;  // the product is below 2^81, so this is below 2^-19 ms
    } else {
        // The bits below the shift are the fraction of a millisecond, and one half or more rounds
        // up. For 2.5 ms the shift is -51: the whole part is 2, the remainder is 2^50, exactly
        // half, and the result is 3. The sign is applied afterwards, so -2.5 gives -3.
        const u128 half = u128{1} << (-shift - 1);
        millis = (product >> -shift) + ((product & ((half << 1) - 1)) >= half ? 1 : 0);
    }
    // This bound also keeps the conversion to ticks below within 64 bits. Whether the sum with the
    // base date fits is decided by AddTicks.
    if (millis >= static_cast<u128>(kMaxMillis)) ThrowAddOutOfRange();
    const auto signedMillis = static_cast<std::int64_t>(millis);
    return base.AddTicks((value < 0 ? -signedMillis : signedMillis) * TimeSpan::TicksPerMillisecond);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, 1);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, 1'000);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, 60'000);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, 3'600'000);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(*this, value, 86'400'000);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000)
        throw std::out_of_range("Months value must be between +/-120000.");
    const DateParts p = PartsFromTicks(m_ticks);
    int y = p.year, m = p.month;
    // Counts months from January of the current year, so November plus 3 gives 13, which is
    // February of the next year.
    const int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Division and remainder truncate toward zero, so negative counts need a shift to land in
        // the right year. January minus 1 gives i = -1: month 12 and one year back. March minus 4
        // gives i = -2: month 11 and one year back.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) ThrowAddOutOfRange();
    // A day the target month lacks becomes its last day, so January 31 plus one month is February
    // 28 or 29. Going back a month does not restore the 31st. The year has to be checked first, as
    // DaysInMonth throws a different message for it.
    const int d = std::min(p.day, DaysInMonth(y, m));
    return DateTime(DaysFromDate(y, m, d) * kTicksPerDay + m_ticks % kTicksPerDay, m_kind);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000) throw std::out_of_range("Years value must be between +/-10000.");
    // The year limit times 12 is exactly the limit of AddMonths. February 29 moves to February 28
    // when the target year is not leap.
    return AddMonths(years * 12);
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string out;
    out.reserve(pattern.size() + 8);
    // The calendar walk is done once here, as Year(), Month() and Day() would each repeat it.
    const DateParts p = PartsFromTicks(m_ticks);
    const int hour = Hour();
    PatternLexer lexer(pattern);
    for (;;) {
        const Token token = lexer.Next();
        if (token.type == Token::Type::End) break;
        if (token.type == Token::Type::Error) ThrowBadPattern();
        if (token.type == Token::Type::Literal) {
            out += token.literal;
            continue;
        }
        const int len = token.length;
        switch (token.field) {
            case 'd':
                if (len <= 2)
                    AppendPadded(out, p.day, len);
                else
                    out += (len == 3 ? kAbbreviatedDayNames : kDayNames)[static_cast<int>(DayOfWeek())];
                break;
            case 'M':
                if (len <= 2)
                    AppendPadded(out, p.month, len);
                else
                    out += (len == 3 ? kAbbreviatedMonthNames : kMonthNames)[p.month - 1];
                break;
            case 'y':
                // One letter leaves out the leading zero: the year 2005 prints as "5" with "y" and
                // as "05" with "yy".
                if (len <= 2)
                    AppendPadded(out, p.year % 100, len);
                else
                    AppendPadded(out, p.year, len);
                break;
            case 'h': {
                // Both midnight and noon print as 12, and 13 prints as 1.
                const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
                AppendPadded(out, hour12, std::min(len, 2));
                break;
            }
            case 'H':
                AppendPadded(out, hour, std::min(len, 2));
                break;
            case 'm':
                AppendPadded(out, Minute(), std::min(len, 2));
                break;
            case 's':
                AppendPadded(out, Second(), std::min(len, 2));
                break;
            case 'f':
            case 'F': {
                std::int64_t fraction = m_ticks % TimeSpan::TicksPerSecond;
                // Drops the digits beyond the field without rounding, so 9,999,999 ticks print as
                // "99" with "ff". Leading zeros come back through the padding: 50,000 ticks leave
                // 5 for "fff" and print as "005".
                for (int i = len; i < 7; ++i) fraction /= 10;
                int digits = len;
                if (token.field == 'F') {
                    // Trailing zeros go, and the width shrinks with them: 1,200,000 ticks under
                    // "FFF" become 120, then 12 with two digits.
                    while (digits > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --digits;
                    }
                    if (digits == 0) {
                        // No fraction to show: drop a '.' that was only there to introduce it.
                        if (!out.empty() && out.back() == '.') out.pop_back();
                        break;
                    }
                }
                AppendPadded(out, fraction, digits);
                break;
            }
            case 't': {
                const std::string_view designator = hour < 12 ? kAmDesignator : kPmDesignator;
                out += len == 1 ? designator.substr(0, 1) : designator;
                break;
            }
        }
    }
    return out;
}

std::string DateTime::ToString() const {
    return ToString("MM/dd/yyyy HH:mm:ss");
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    // Without this test, an empty text with an empty pattern would pass as a match and resolve to
    // today's date.
    if (pattern.empty() || text.empty()) return std::nullopt;
    TextCursor cur(text);
    ParseState st;
    PatternLexer lexer(pattern);
    for (;;) {
        const Token token = lexer.Next();
        if (token.type == Token::Type::End) break;
        if (token.type == Token::Type::Error) return std::nullopt;
        if (token.type == Token::Type::Literal) {
            if (cur.Match(token.literal)) continue;
            // ".F" with no dot in the text: the optional fraction is absent.
            if (token.unquotedDot) {
                // For "HH:mm:ss.FFF" the text "10:20:30" is accepted: the dot fails to match, the
                // F field is taken off the pattern, and the fraction stays unset, which counts as
                // 0. The F must come directly after the dot.
                const Token next = lexer.Peek();
                if (next.type == Token::Type::Field && next.field == 'F') {
                    lexer.Next();
                    continue;
                }
            }
            return std::nullopt;
        }
        if (!ParseField(cur, token, st)) return std::nullopt;
    }
    // The pattern must account for the whole text, and trailing spaces are refused like any other
    // leftover.
    if (!cur.AtEnd()) return std::nullopt;
    return Resolve(st);
}

// A malformed pattern raises the same error as a text that does not fit, since TryParseExact
// answers nullopt to both.
DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    if (auto value = TryParseExact(text, pattern)) return *value;
    throw FormatError("String was not recognized as a valid DateTime.");
}

}  // namespace platform
