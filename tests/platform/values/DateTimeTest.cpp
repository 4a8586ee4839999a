/*
 * Checks dates, time spans and the replaceable clock against fixed values, round trips and the
 * standard library's calendar. Time is a count of 100-nanosecond ticks from 0001-01-01, and
 * fields, text and arithmetic are all views of that count. The DateTimeTest fixture freezes the
 * clock, because parsing fills missing date fields from the current day; the TimeSpanTest cases
 * need no clock. The override is shared by the whole process, so it has to be cleared after each
 * test that sets it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/values/DateClock.h"
#include "platform/values/DateTime.h"
#include "platform/values/ValueErrors.h"

namespace platform {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    // Parsing cases that give no full date depend on this day: their expected values say 2031 or
    // July 19. The time of 8:30 must never show up in them, since missing time fields become zero.
    void SetUp() override { DateClock::SetNowOverride(DateTime(2031, 7, 19, 8, 30, 0)); }
    // Runs even when an ASSERT ends the test early, so the next test never starts with a stale
    // override.
    void TearDown() override { DateClock::SetNowOverride(std::nullopt); }
};

// Days from 0001-01-01 by the standard library's calendar, as an independent oracle.
std::int64_t OracleDays(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    // The type needs its full name here because the variable being declared is also called day and
    // already hides it.
    const sys_days day = year_month_day{year{y}, month{m}, std::chrono::day{d}};
    const sys_days origin = year_month_day{year{1}, January, std::chrono::day{1}};
    // Day 0 is 0001-01-01 itself, matching ticks divided by TicksPerDay.
    return (day - origin).count();
}

TEST_F(DateTimeTest, CalendarFieldsMatchTheStandardCalendarAcrossTheWholeRange) {
    // Every 13th day from 0001-01-01, and the last day of 9999.
    const std::int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    // Goes both ways for one day number: ticks to fields against the oracle, then fields back to
    // ticks. An ASSERT inside the lambda leaves only the lambda, so the loop continues with the
    // next day.
    auto check = [](std::int64_t n) {
        const DateTime d(n * TimeSpan::TicksPerDay);
        ASSERT_EQ(OracleDays(d.Year(), d.Month(), d.Day()), n) << d.ToString("yyyy-MM-dd");
        ASSERT_EQ(DateTime(d.Year(), d.Month(), d.Day()).Ticks(), d.Ticks());
        // The 1 is added because January 1 is day 1 of its year, not day 0.
        ASSERT_EQ(d.DayOfYear(), n - DateTime(d.Year(), 1, 1).Ticks() / TimeSpan::TicksPerDay + 1);
    };
    for (std::int64_t n = 0; n <= lastDay; n += 13) check(n);
    // The loop stops at day 3652051, 7 days short of the last day 3652058, so the end of the range
    // needs its own check.
    check(lastDay);
    EXPECT_EQ(DateTime(lastDay * TimeSpan::TicksPerDay).ToString("yyyy-MM-dd"), "9999-12-31");
}

TEST_F(DateTimeTest, KnownInstants) {
    // 719162 days of 864,000,000,000 ticks each.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime(0, DateTimeKind::Utc).DayOfWeek(), DayOfWeek::Monday);  // 0001-01-01
    const DateTime d(2024, 3, 5, 14, 7, 9, 45);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 3);
    EXPECT_EQ(d.Day(), 5);
    EXPECT_EQ(d.Hour(), 14);
    EXPECT_EQ(d.Minute(), 7);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 45);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Tuesday);
    // 31 days of January, 29 of February in a leap year, and 5 of March.
    EXPECT_EQ(d.DayOfYear(), 65);
    EXPECT_EQ(d.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 14, 7, 9, 45));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    const DateTime max = DateTime::MaxValue();
    // The largest value is the last tick before year 10000, so all seven decimals are 9.
    EXPECT_EQ(max.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
}

TEST_F(DateTimeTest, InvalidCalendarFieldsThrow) {
    struct Case {
        int y, m, d, h, mi, s, ms;
    };
    // Each row breaks one field and keeps the others valid, so no other field can be what causes
    // the throw. 1900 is no leap year, being divisible by 100 but not by 400, and second 60 is
    // refused even though leap seconds exist.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0, 0},   {2024, 2, 30, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},   {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},   {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_THROW(DateTime(c.y, c.m, c.d, c.h, c.mi, c.s, c.ms), std::out_of_range)
            << c.y << "-" << c.m << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    // Zero and MaxTicks are the inclusive ends of the range; these are the first values outside
    // it.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST_F(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2400));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

TEST_F(DateTimeTest, FormatsCustomPatterns) {
    const DateTime d(2024, 3, 5, 14, 7, 9, 450);
    struct Case {
        DateTime value;
        const char* pattern;
        const char* expected;
    };
    // The length of a run of letters picks the form, so d, dd, ddd and dddd give 5, 05, Tue and
    // Tuesday. Capital F drops trailing zeros, and when no digit is left it also drops the dot
    // before it: ss.FFF gives 09 for a whole second. On the twelve-hour clock both midnight and
    // noon print as 12. Two quoted parts side by side simply join, so 'it''s' gives its.
    const Case cases[] = {
        {d, "dd-MM-yyyy HH:mm:ss", "05-03-2024 14:07:09"},
        {d, "dd-MM-yyyy", "05-03-2024"},
        {d, "HH:mm:ss", "14:07:09"},
        {d, "d/M/yy", "5/3/24"},
        {d, "%d", "5"},
        {d, "hh:mm tt", "02:07 PM"},
        {d, "h:m:s t", "2:7:9 P"},
        {d, "HHH mmm sss", "14 07 09"},
        {d, "ddd dddd MMM MMMM", "Tue Tuesday Mar March"},
        {d, "fff ff f", "450 45 4"},
        {d, "FFF FFFFFFF", "45 45"},
        {d, "ss.FFF", "09.45"},
        {DateTime(2024, 3, 5, 14, 7, 9), "ss.FFF", "09"},
        {d, "fffffff", "4500000"},
        {d, "yyy yyyyy", "2024 02024"},
        {DateTime(2005, 1, 2), "y yy yyy", "5 05 2005"},
        {DateTime(2024, 1, 1, 0, 0, 0), "hh tt H", "12 AM 0"},
        {DateTime(2024, 1, 1, 12, 0, 0), "hh tt", "12 PM"},
        {d, "'Day' d \"of\" MMMM", "Day 5 of March"},
        {d, "\\d\\'", "d'"},
        {d, "'it''s'", "its"},
        {d, "'a\\'b'", "a'b"},
        {d, "yyyy-MM-ddTHH:mm:ss", "2024-03-05T14:07:09"},
        {d, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.pattern), c.expected) << c.pattern;
    // Leaving the pattern out selects a month-first default, whereas an empty pattern gives empty
    // text.
    EXPECT_EQ(d.ToString(), "03/05/2024 14:07:09");
}

TEST_F(DateTimeTest, MalformedOrUnsupportedPatternsThrow) {
    const DateTime d(2024, 3, 5);
    // Covers quotes left open, a backslash or percent sign with nothing usable after it, eight f
    // letters where a tick has only seven decimals, and letters that stand for no supported field.
    for (const char* pattern : {"'open", "\"open", "d\\", "%", "%%", "ffffffff", "K", "zz", "gg", "'a\\"})
        EXPECT_THROW(d.ToString(pattern), FormatError) << pattern;
}

// What is missing depends on what the pattern names. With time fields only, the whole date comes
// from the clock. Once a date field appears, a missing year still comes from the clock but a
// missing month or day becomes 1: 2024 alone is 2024-01-01, and month 03 alone is 2031-03-01.
TEST_F(DateTimeTest, ParsesExactPatterns) {
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<DateTime> expected;
    };
    const std::optional<DateTime> none;
    // A two-letter field reads exactly two digits, so 005-03-2024 fails when its third digit meets
    // the dash. Lower-case fff needs all three digits, while FFF takes up to three and lets the
    // dot go with them. With tt, hour 12 AM is 0 and 12 PM is 12; beside a 24-hour field the
    // marker must agree, so 13:00 PM passes and 11:00 PM does not.
    const Case cases[] = {
        {"05-03-2024 14:07:09", "dd-MM-yyyy HH:mm:ss", DateTime(2024, 3, 5, 14, 7, 9)},
        {"05-03-2024", "dd-MM-yyyy", DateTime(2024, 3, 5)},
        {"14:07:09", "HH:mm:ss", DateTime(2031, 7, 19, 14, 7, 9)},  // today's date from the clock
        {"00:00:00", "HH:mm:ss", DateTime(2031, 7, 19)},
        {"23:59:59", "HH:mm:ss", DateTime(2031, 7, 19, 23, 59, 59)},
        // exact digit counts
        {"5-03-2024 14:07:09", "dd-MM-yyyy HH:mm:ss", none},
        {"05-3-2024 14:07:09", "dd-MM-yyyy HH:mm:ss", none},
        {"05-03-24 14:07:09", "dd-MM-yyyy HH:mm:ss", none},
        {"05-03-02024 14:07:09", "dd-MM-yyyy HH:mm:ss", none},
        {"05-03-2024 4:07:09", "dd-MM-yyyy HH:mm:ss", none},
        {"05-03-2024 14:7:09", "dd-MM-yyyy HH:mm:ss", none},
        {"05-03-2024 14:07:9", "dd-MM-yyyy HH:mm:ss", none},
        {"005-03-2024", "dd-MM-yyyy", none},
        // no white space is skipped, the whole text is used
        {" 05-03-2024", "dd-MM-yyyy", none},
        {"05-03-2024 ", "dd-MM-yyyy", none},
        {"05-03-2024 14:07", "dd-MM-yyyy HH:mm:ss", none},
        {"05-03-2024 14:07:09", "dd-MM-yyyy", none},
        {"05-03-2024", "dd-MM-yyyy HH:mm:ss", none},
        {"05/03/2024", "dd-MM-yyyy", none},
        {"2024-03-05", "dd-MM-yyyy", none},
        {"", "dd-MM-yyyy", none},
        {"05-03-2024", "", none},
        // dates and times that do not exist
        {"31-02-2024", "dd-MM-yyyy", none},
        {"30-02-2024", "dd-MM-yyyy", none},
        {"29-02-2023", "dd-MM-yyyy", none},
        {"29-02-1900", "dd-MM-yyyy", none},
        {"29-02-2024", "dd-MM-yyyy", DateTime(2024, 2, 29)},
        {"29-02-2000", "dd-MM-yyyy", DateTime(2000, 2, 29)},
        {"31-04-2024", "dd-MM-yyyy", none},
        {"00-01-2024", "dd-MM-yyyy", none},
        {"01-00-2024", "dd-MM-yyyy", none},
        {"01-13-2024", "dd-MM-yyyy", none},
        {"01-01-0000", "dd-MM-yyyy", none},
        {"01-01-0001", "dd-MM-yyyy", DateTime(1, 1, 1)},
        {"31-12-9999 23:59:59", "dd-MM-yyyy HH:mm:ss", DateTime(9999, 12, 31, 23, 59, 59)},
        {"24:00:00", "HH:mm:ss", none},
        {"23:60:00", "HH:mm:ss", none},
        {"23:59:60", "HH:mm:ss", none},
        {"+5:00:00", "HH:mm:ss", none},
        // one-letter fields take one or two digits; two-digit years fall in 1930..2029
        {"5/3/24", "d/M/yy", DateTime(2024, 3, 5)},
        {"15/12/29", "d/M/yy", DateTime(2029, 12, 15)},
        {"15/12/30", "d/M/yy", DateTime(1930, 12, 15)},
        {"1/1/5", "d/M/y", DateTime(2005, 1, 1)},
        {"9:5:3", "H:m:s", DateTime(2031, 7, 19, 9, 5, 3)},
        // twelve-hour clock
        {"02:07 PM", "hh:mm tt", DateTime(2031, 7, 19, 14, 7, 0)},
        {"12:00 am", "hh:mm tt", DateTime(2031, 7, 19, 0, 0, 0)},
        {"12:00 PM", "hh:mm tt", DateTime(2031, 7, 19, 12, 0, 0)},
        {"2 P", "h t", DateTime(2031, 7, 19, 14, 0, 0)},
        {"02:07", "hh:mm", DateTime(2031, 7, 19, 2, 7, 0)},
        {"13:00 PM", "hh:mm tt", none},
        {"13:00 PM", "HH:mm tt", DateTime(2031, 7, 19, 13, 0, 0)},
        {"11:00 PM", "HH:mm tt", none},
        {"02:07 XM", "hh:mm tt", none},
        // names, checked against the date
        {"Tue 05 Mar 2024", "ddd dd MMM yyyy", DateTime(2024, 3, 5)},
        {"tuesday 05 march 2024", "dddd dd MMMM yyyy", DateTime(2024, 3, 5)},
        {"Wed 05 Mar 2024", "ddd dd MMM yyyy", none},
        {"Tue 05 Mrz 2024", "ddd dd MMM yyyy", none},
        // fractions
        {"09.045", "ss.fff", DateTime(2031, 7, 19, 0, 0, 9, 45)},
        {"09.45", "ss.fff", none},
        {"09.4", "ss.FFF", DateTime(2031, 7, 19, 0, 0, 9, 400)},
        {"09", "ss.FFF", DateTime(2031, 7, 19, 0, 0, 9)},
        {"09.1234", "ss.FFF", none},
        // partial dates
        {"2024", "yyyy", DateTime(2024, 1, 1)},
        {"03", "MM", DateTime(2031, 3, 1)},
        // literals, quotes and escapes
        {"Day 05", "'Day' dd", DateTime(2031, 1, 5)},
        {"d05", "\\ddd", DateTime(2031, 1, 5)},
        {"x05", "\\ddd", none},
        // a field given twice must agree
        {"05 05-03-2024", "dd dd-MM-yyyy", DateTime(2024, 3, 5)},
        {"06 05-03-2024", "dd dd-MM-yyyy", none},
        // malformed patterns
        {"05", "'dd", none},
        {"05", "K", none},
        // a field wider than any year: leading zeros read, large values refused
        // (4294969320 is 2024 plus 2^32, what a wrapping 32-bit sum would give)
        {"0000002024-03-05", "yyyyyyyyyy-MM-dd", DateTime(2024, 3, 5)},
        {"4294969320-03-05", "yyyyyyyyyy-MM-dd", none},
        {"99999999999999999999", "yyyyyyyyyyyyyyyyyyyy", none},
        // only ASCII digits
        {"\xd9\xa0\xd9\xa5-03-2024", "dd-MM-yyyy", none},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> parsed = DateTime::TryParseExact(c.text, c.pattern);
        if (!c.expected) {
            // The streamed text is evaluated only when the check fails, that is when parsed holds
            // a value, so the dereference in the message cannot hit an empty optional.
            EXPECT_FALSE(parsed.has_value()) << "'" << c.text << "' / '" << c.pattern << "' gave "
                                             << parsed->ToString("dd-MM-yyyy HH:mm:ss.fff");
        } else {
            ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "' / '" << c.pattern << "'";
            // Comparing ticks keeps the kind out of this check; the kind has its own line below.
            EXPECT_EQ(parsed->Ticks(), c.expected->Ticks())
                << "'" << c.text << "' / '" << c.pattern << "' gave "
                << parsed->ToString("dd-MM-yyyy HH:mm:ss.fff");
            // Holds even where the date came from the clock, whose own values are Local.
            EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
        }
    }
}

TEST_F(DateTimeTest, ParseExactThrowsTheInvalidDateMessage) {
    try {
        DateTime::ParseExact("2024-03-05", "dd-MM-yyyy");
        // Without this line a call that returned normally would let the test pass.
        FAIL() << "no throw";
    } catch (const FormatError& e) {
        // The whole text is compared, so any change of wording in the message breaks this test.
        EXPECT_STREQ(e.what(), "String was not recognized as a valid DateTime.");
    }
}

TEST_F(DateTimeTest, FormatAndParseRoundTrip) {
    for (const char* pattern :
         {"dd-MM-yyyy HH:mm:ss", "yyyy MMMM dd ddd hh:mm:ss.fffffff tt", "d/M/yyyy H:m:s.FFF"}) {
        // The step is about 25 years, 9165 days and a little over 12 hours, which gives 398
        // samples for each pattern and shifts the time of day from one to the next.
        for (std::int64_t t = 0; t < DateTime::MaxTicks - 7'919'000'000'000'003; t += 7'919'000'000'000'003) {
            // Keep only what the pattern shows.
            const bool sevenDigits = std::string(pattern).find("fffffff") != std::string::npos;
            const bool fraction = std::string(pattern).find('F') != std::string::npos;
            // Without this reduction the tick comparison would fail on digits the pattern never
            // printed. The second sample lies 3 ticks past a full second: the seven-digit pattern
            // keeps them, and the other two drop them.
            std::int64_t ticks = t - t % TimeSpan::TicksPerSecond;
            if (sevenDigits) ticks = t;
            if (fraction)
                ticks += (t % TimeSpan::TicksPerSecond) / TimeSpan::TicksPerMillisecond *
                         TimeSpan::TicksPerMillisecond;
            const DateTime value(ticks);
            // The second pattern also puts the weekday name and the twelve-hour clock through the
            // round trip, and parsing verifies the name against the date.
            const auto parsed = DateTime::TryParseExact(value.ToString(pattern), pattern);
            ASSERT_TRUE(parsed.has_value()) << value.ToString(pattern) << " / " << pattern;
            EXPECT_EQ(parsed->Ticks(), value.Ticks()) << value.ToString(pattern);
        }
    }
}

TEST_F(DateTimeTest, AddMonthsAndYearsClampTheDay) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The day is lowered only if the target month is too short: January 31 plus one month is
    // February 29 in 2024 and February 28 in 2023. Going back 13 months crosses two year ends and
    // keeps day 31, as December has it. The time of day is carried over.
    const Case cases[] = {
        {DateTime(2024, 1, 31, 10, 20, 30), 1, DateTime(2024, 2, 29, 10, 20, 30)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 1, 31), -13, DateTime(2022, 12, 31)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
        {DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
        {DateTime(2024, 5, 31), 0, DateTime(2024, 5, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToString("dd-MM-yyyy");
    // The same clamping applies to years: February 29 falls back to 28 unless the target year is
    // also a leap year.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29, DateTimeKind::Utc).AddYears(-1).Kind(), DateTimeKind::Utc);
    // The result must stay within years 1 to 9999; otherwise the call throws instead of stopping
    // at the limit.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1).AddMonths(120'001), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(10'001), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 1, 1).AddYears(1), std::out_of_range);
}

TEST_F(DateTimeTest, FractionalAddsRoundToTheMillisecond) {
    const DateTime base(2024, 3, 5, 12, 0, 0);
    EXPECT_EQ(base.AddDays(0.5), DateTime(2024, 3, 6, 0, 0, 0));
    EXPECT_EQ(base.AddDays(-1.25), DateTime(2024, 3, 4, 6, 0, 0));
    EXPECT_EQ(base.AddHours(36), DateTime(2024, 3, 7, 0, 0, 0));
    EXPECT_EQ(base.AddMinutes(-90), DateTime(2024, 3, 5, 10, 30, 0));
    // 1.0004 seconds is 1000.4 milliseconds and rounds to 1000, while 1.0006 seconds rounds to
    // 1001. AddTicks takes whole ticks, which makes it the exact yardstick here.
    EXPECT_EQ(base.AddSeconds(1.0004), base.AddTicks(1000 * TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(base.AddSeconds(1.0006), base.AddTicks(1001 * TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(base.AddMilliseconds(0.5), base.AddTicks(TimeSpan::TicksPerMillisecond));
    // A tie moves away from zero in both directions, so minus half a millisecond goes back by a
    // full one.
    EXPECT_EQ(base.AddMilliseconds(-0.5), base.AddTicks(-TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(base.AddMilliseconds(0.4999), base);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    // The whole range is about 3.65 million days, so no start date could hold this result.
    EXPECT_THROW(base.AddDays(4'000'000), std::out_of_range);
    // Huge and NaN amounts give std::out_of_range here, although TimeSpan's own factories report
    // them as OverflowError and std::invalid_argument.
    EXPECT_THROW(base.AddDays(1e300), std::out_of_range);
    EXPECT_THROW(base.AddSeconds(std::nan("")), std::out_of_range);
    // The smallest span has no positive counterpart, so subtracting it cannot be done by negating
    // and adding.
    EXPECT_THROW(base.Subtract(TimeSpan::MinValue()), std::out_of_range);
}

TEST_F(DateTimeTest, DifferencesAndComparisonsIgnoreKind) {
    const DateTime a(2024, 3, 5, 0, 0, 0, DateTimeKind::Local);
    const DateTime b(2024, 3, 7, 12, 0, 0, DateTimeKind::Utc);
    // Local and Utc values are subtracted by their ticks with no zone conversion: two days and
    // twelve hours, whatever zone the machine is in.
    EXPECT_DOUBLE_EQ((b - a).TotalDays(), 2.5);
    EXPECT_EQ((a - b).Ticks(), -(b - a).Ticks());
    EXPECT_EQ(b - TimeSpan::FromHours(60), DateTime(2024, 3, 5));
    EXPECT_EQ(a + TimeSpan::FromDays(2.5), b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(DateTime(a.Ticks(), DateTimeKind::Utc) == a);
    // Adding a span keeps the kind of the date it is added to.
    EXPECT_EQ((a + TimeSpan::FromDays(1)).Kind(), DateTimeKind::Local);
    DateTime c = a;
    c += TimeSpan::FromMinutes(1);
    c -= TimeSpan::FromSeconds(30);
    EXPECT_EQ(c, DateTime(2024, 3, 5, 0, 0, 30));
}

TEST_F(DateTimeTest, ClockOverrideGivesNowTodayAndUtcNow) {
    // The second argument is the offset of local time from UTC, so UtcNow is 23:59:30 less 7
    // hours, or 16:59:30. The value passed in has no kind of its own, yet Now must report Local.
    DateClock::SetNowOverride(DateTime(2024, 3, 5, 23, 59, 30), TimeSpan::FromHours(7));
    EXPECT_TRUE(DateClock::HasOverride());
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 5, 23, 59, 30));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 16, 59, 30));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);

    // Chosen to cross midnight: 23:59:30 plus 45 seconds is 00:00:15 on the next day, so Today has
    // to move as well, and so does the date that parsing fills in.
    DateClock::Advance(TimeSpan::FromSeconds(45));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 6, 0, 0, 15));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 6));
    EXPECT_EQ(DateTime::TryParseExact("10:00:00", "HH:mm:ss"), DateTime(2024, 3, 6, 10, 0, 0));

    DateClock::SetNowOverride(std::nullopt);
    EXPECT_FALSE(DateClock::HasOverride());
    DateClock::Advance(TimeSpan::FromDays(1));  // no override: nothing to move
    EXPECT_FALSE(DateClock::HasOverride());
    const auto system = std::chrono::system_clock::now().time_since_epoch();
    // Turns the system clock into the same scale: the ticks at 1970-01-01 plus ten ticks for each
    // microsecond since then.
    const std::int64_t systemTicks =
        621'355'968'000'000'000 + std::chrono::duration_cast<std::chrono::microseconds>(system).count() * 10;
    // Five seconds of slack covers the time that passes between the two clock readings.
    EXPECT_LT(std::abs(DateTime::UtcNow().Ticks() - systemTicks), 5 * TimeSpan::TicksPerSecond);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    // Time zones reach at most 14 hours from UTC; the extra 0.1 allows for the two separate
    // readings.
    EXPECT_LE(std::abs((DateTime::Now() - DateTime::UtcNow()).TotalHours()), 14.1);
}

TEST(TimeSpanTest, ConstructionAndComponents) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // Hours above 23 are accepted and carry into days.
    EXPECT_EQ(TimeSpan(25, 0, 0), TimeSpan::FromDays(1) + TimeSpan::FromHours(1));
    const TimeSpan negative = -span;
    // Each component of a negative span carries the minus sign; it is not one negative day with
    // positive hours.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_EQ(negative.Duration(), span);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
    // A single integer argument is a tick count, and 10,000 ticks make a millisecond.
    EXPECT_DOUBLE_EQ(TimeSpan(15'000).TotalMilliseconds(), 1.5);
    EXPECT_TRUE(TimeSpan::FromSeconds(1) < TimeSpan::FromMinutes(1));
}

TEST(TimeSpanTest, FromValuesRoundToTheMillisecondHalfAwayFromZero) {
    EXPECT_EQ(TimeSpan::FromDays(1.5).Ticks(), 36 * TimeSpan::TicksPerHour);
    // Half a millisecond is rounded up to a whole one, while 0.0004 seconds in the next check is
    // 0.4 milliseconds and vanishes.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.5).Ticks(), -TimeSpan::TicksPerMillisecond);
    // Rounding half to even would give 2 here.
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 3 * TimeSpan::TicksPerMillisecond);
}

TEST(TimeSpanTest, OverflowAndNaN) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowError);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowError);
    // The smallest 64-bit value has no positive counterpart, so both Duration and negation must
    // throw.
    EXPECT_THROW(TimeSpan::MinValue().Duration(), OverflowError);
    EXPECT_THROW(-TimeSpan::MinValue(), OverflowError);
    EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowError);
    EXPECT_THROW(TimeSpan::FromDays(-1e300), OverflowError);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    // Ten million days is 8.64e18 ticks, still under the 64-bit limit of about 9.22e18, although
    // far beyond the range of a DateTime.
    EXPECT_NO_THROW(TimeSpan::FromDays(10'000'000));
}

}  // namespace
}  // namespace platform
