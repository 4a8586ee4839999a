#include <gtest/gtest.h>

#include "platform/values/NumberFormat.h"
#include "platform/values/ValueErrors.h"

namespace {

using platform::FormatError;
using platform::FormatIntegerText;

// Whole numbers of any size, as an arbitrary-precision integer hands them over.
TEST(NumberFormatTest, IntegerTextTakesTheIntegerFormats) {
    struct Case {
        const char* text;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"123456789012345678901234567890", "", "123456789012345678901234567890"},
        {"123456789012345678901234567890", "N0", "123,456,789,012,345,678,901,234,567,890"},
        {"-123456789012345678901234567890", "#,##0.0", "-123,456,789,012,345,678,901,234,567,890.0"},
        {"1500000000000000", "0.0E+0", "1.5E+15"},
        {"-000", "G", "0"},
        {"-0", "0.00", "0.00"},
        {"42", "D5", "00042"},
        {"-42", "D", "-42"},
        {"1250", "G2", "1.3E+03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.format);
        EXPECT_EQ(FormatIntegerText(c.text, c.format), c.expected);
    }
    EXPECT_THROW(FormatIntegerText("42", "X"), FormatError);
    EXPECT_THROW(FormatIntegerText("12a", ""), FormatError);
    EXPECT_THROW(FormatIntegerText("", ""), FormatError);
    EXPECT_THROW(FormatIntegerText("+5", ""), FormatError);
}

// Custom formats: group separators and thousands scaling, percent and per
// mille, the exponent (only the first marker shows it), the three sections and
// their fallbacks, quoted and escaped text, and rounding to the placeholders.
TEST(NumberFormatTest, CustomFormatsFollowTheirSections) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567.891, "0,,.0", "1.2"},
        {1234567.891, "#,#,##0", "1,234,568"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {-0.004, "0.00;(0.00);'zero'", "zero"},
        {-0.004, "0.00;(0.00)", "0.00"},
        {-5, "0;;'none'", "-5"},
        {0, "0;-0;", "0"},
        {0.1234, "0.0%", "12.3%"},
        {0.1234, "0.0\xE2\x80\xB0", "123.4\xE2\x80\xB0"},
        {12345.678, "0.00E+000 'and' E0", "1.23E+004 and E0"},
        {12345.678, "##0.0e-0", "123.5e2"},
        {0.000123, "#.##E0", "1.23E-4"},
        {42, "\\#0\\;'x;y'", "#42;x;y"},
        {0.5, "#", "1"},
        {1.5, "#", "2"},
        {-1e-10, "0.0", "0.0"},
        {123, "00000", "00123"},
        {9.995, "0.00", "10.00"},  // the double's 15 digits are 9.995, which rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(platform::FormatDouble(c.value, c.format), c.expected);
    }
}

// A standard format takes at most two digits of precision; more is refused, so
// a format string from data cannot ask for a text of a billion digits.
TEST(NumberFormatTest, PrecisionBeyondTwoDigitsIsRefused) {
    EXPECT_EQ(platform::FormatDouble(1.5, "F99").size(), 101u);
    EXPECT_EQ(platform::FormatInteger(7, "D99").size(), 99u);
    for (const char* format : {"F100", "N339554714", "D0001", "E1000000000000"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(platform::FormatDouble(1.5, format), FormatError);
        EXPECT_THROW(platform::FormatInteger(7, format), FormatError);
        EXPECT_THROW(platform::FormatDecimal(platform::Decimal(7), format), FormatError);
    }
    // Other text after the letter keeps it a custom format.
    EXPECT_EQ(platform::FormatDouble(1.5, "F100x"), "F102x");
}

TEST(NumberFormatTest, HexadecimalUsesTheWidthOfTheOriginalType) {
    EXPECT_EQ(platform::FormatInteger(-1, "X", 16), "FFFF");
    EXPECT_EQ(platform::FormatInteger(-2, "x", 32), "fffffffe");
    EXPECT_EQ(platform::FormatInteger(-1, "X", 64), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(platform::FormatUnsigned(0xABu, "X4", 8), "00AB");
}

}  // namespace
