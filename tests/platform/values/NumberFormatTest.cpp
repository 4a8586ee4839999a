#include "platform/values/NumberFormat.h"

#include <gtest/gtest.h>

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

TEST(NumberFormatTest, HexadecimalUsesTheWidthOfTheOriginalType) {
    EXPECT_EQ(platform::FormatInteger(-1, "X", 16), "FFFF");
    EXPECT_EQ(platform::FormatInteger(-2, "x", 32), "fffffffe");
    EXPECT_EQ(platform::FormatInteger(-1, "X", 64), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(platform::FormatUnsigned(0xABu, "X4", 8), "00AB");
}

}  // namespace
