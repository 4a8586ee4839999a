/*
 * Checks conversions between binary numbers and text, where doubles are written with 15
 * significant digits and floats with 7, and where parsing returns an empty optional for text
 * outside its grammar. Conversions from floating point to integers are tested alongside, because a
 * 64-bit integer written as such text returns through ParseDouble and a saturating cast. The last
 * test differs from the others in changing process-wide state, the C locale, which later tests in
 * the same process would otherwise inherit.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/values/CompositeFormat.h"
#include "platform/values/Decimal.h"
#include "platform/values/NumberText.h"
#include "tests/support/TempAssets.h"

namespace {

using platform::FormatDoubleG15;
using platform::FormatFloatG7;
using platform::ParseDouble;
using platform::SaturatingCast;

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal to everything, itself included, so a parsed NaN is checked with std::isnan and
// not with EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberTextTest, DoubleTextHasFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // Plain notation holds while the decimal exponent is from -4 to 14: 0.0001 and 123456789012345
    // stay plain, 1e-5 and 1e15 switch to a signed exponent of at least two digits. Widening 1.1f
    // to double exposes the float's error, which lies within fifteen digits. A negative zero
    // prints without its sign.
    const Case cases[] = {
        {101, "101"},
        {-1, "-1"},
        {0.5, "0.5"},
        {static_cast<double>(1.1f), "1.10000002384186"},
        {1e15, "1E+15"},
        {1e-5, "1E-05"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {0.1 + 0.2, "0.3"},
        {-1.5e-7, "-1.5E-07"},
        {1e100, "1E+100"},
        {9007199254740992.0, "9.00719925474099E+15"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {0.0, "0"},
        {-0.0, "0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatDoubleG15(c.value), c.expected);
    }
}

TEST(NumberTextTest, FloatTextHasSevenSignificantDigits) {
    EXPECT_EQ(FormatFloatG7(1.1f), "1.1");
    EXPECT_EQ(FormatFloatG7(0.1f), "0.1");
    EXPECT_EQ(FormatFloatG7(3.14159265f), "3.141593");
    // The switch to an exponent follows the number of digits kept: with seven, 1e7 already needs
    // it, while the fifteen-digit format waits until 1e15.
    EXPECT_EQ(FormatFloatG7(1e7f), "1E+07");
    EXPECT_EQ(FormatFloatG7(16777216.0f), "1.677722E+07");
    EXPECT_EQ(FormatFloatG7(-0.0f), "0");
    EXPECT_EQ(FormatFloatG7(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(NumberTextTest, ParseDoubleTakesInvariantText) {
    struct Case {
        const char* text;
        double expected;
    };
    // Values outside the double range are not failures: 1e400 becomes infinity and 1e-400 becomes
    // zero. Surrounding white space is ignored.
    const Case cases[] = {
        {"1.5", 1.5},       {" -2.5e3 ", -2500}, {"+.5", 0.5},        {"5.", 5},
        {"1E+15", 1e15},    {"1e-05", 1e-5},     {"\t42\n", 42},      {"-Infinity", -kInf},
        {"Infinity", kInf}, {"infinity", kInf},  {"+Infinity", kInf}, {"1e400", kInf},
        {"-1e400", -kInf},  {"1e-400", 0.0},     {"0.1", 0.1},        {"1.10000002384186", 1.10000002384186},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = ParseDouble(c.text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.expected);
    }
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
    // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign bit is read directly.
    EXPECT_TRUE(std::signbit(*ParseDouble("-0")));
}

TEST(NumberTextTest, ParseDoubleRejectsOtherForms) {
    // The C function strtod would take 0x10, inf and nan(1) whole, and would read a valid prefix
    // of 1f or 1.2.3. The parser must refuse those forms and insist that the entire text is used.
    for (const char* text : {"", " ", "0x10", "inf", "nan(1)", "1,5", "e5", "1e", "1e+", "--1", "+-1",
                             "1.2.3", "1 2", ".", "-", "1f", "Infinityx"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDouble(text).has_value());
    }
}

TEST(NumberTextTest, LongValuesKeepFifteenDigitsThroughTheText) {
    // A 64-bit value travels as a double written with 15 significant digits.
    const auto text = FormatDoubleG15(static_cast<double>(12345678901234567LL));
    EXPECT_EQ(text, "1.23456789012346E+16");
    // The value has 17 digits and the text keeps 15, so it returns as 12345678901234600 instead of
    // 12345678901234567. A value of 15 digits, as in the next check, survives unchanged.
    EXPECT_EQ(SaturatingCast<std::int64_t>(*ParseDouble(text)), 12345678901234600LL);
    EXPECT_EQ(SaturatingCast<std::int64_t>(*ParseDouble(FormatDoubleG15(123456789012345.0))),
              123456789012345LL);
}

TEST(NumberTextTest, ParseIntegersCheckFormAndRange) {
    EXPECT_EQ(platform::ParseInt64("42"), 42);
    EXPECT_EQ(platform::ParseInt64(" -42 "), -42);
    EXPECT_EQ(platform::ParseInt64("+7"), 7);
    EXPECT_EQ(platform::ParseInt64("007"), 7);
    EXPECT_EQ(platform::ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(platform::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(platform::ParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(platform::ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // The first two texts are one step beyond each end of int64, and they fail instead of being
    // clamped. 1.0 and 1e3 are whole numbers but not integer text.
    for (const char* text :
         {"9223372036854775808", "-9223372036854775809", "1.0", "", "-", "1e3", "0x1", "1 2", "+-1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(platform::ParseInt64(text).has_value());
    }
    EXPECT_FALSE(platform::ParseInt32("2147483648").has_value());
    EXPECT_FALSE(platform::ParseInt32("-2147483649").has_value());
}

// In C++ a plain cast of a floating value whose whole part does not fit the target is undefined
// behaviour, so the limits and NaN have to be dealt with before casting.
TEST(NumberTextTest, SaturatingCastNeverLeavesTheRange) {
    constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
    constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
    constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
    constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(SaturatingCast<std::int32_t>(kNaN), 0);
    EXPECT_EQ(SaturatingCast<std::int32_t>(2.7), 2);
    EXPECT_EQ(SaturatingCast<std::int32_t>(-2.7), -2);
    EXPECT_EQ(SaturatingCast<std::int32_t>(1e10), i32max);
    EXPECT_EQ(SaturatingCast<std::int32_t>(-1e10), i32min);
    EXPECT_EQ(SaturatingCast<std::int32_t>(kInf), i32max);
    EXPECT_EQ(SaturatingCast<std::int32_t>(-kInf), i32min);
    EXPECT_EQ(SaturatingCast<std::int32_t>(2147483647.9), i32max);
    EXPECT_EQ(SaturatingCast<std::int32_t>(3e9f), i32max);
    EXPECT_EQ(SaturatingCast<std::int64_t>(9.3e18), i64max);
    EXPECT_EQ(SaturatingCast<std::int64_t>(-9.3e18), i64min);
    // The int64 maximum also converts to 2^63 as a double, so a test for "greater than the
    // maximum" would let this value through to the cast; the bound has to include it.
    EXPECT_EQ(SaturatingCast<std::int64_t>(9223372036854775807.0), i64max);  // this double is 2^63
    EXPECT_EQ(SaturatingCast<std::int64_t>(-9223372036854775808.0), i64min);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(300.0), 255);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(-1.0), 0);
    EXPECT_EQ(SaturatingCast<std::uint64_t>(1e20), std::numeric_limits<std::uint64_t>::max());
}

TEST(NumberTextTest, CheckedConversionRefusesWhatDoesNotFit) {
    EXPECT_EQ(platform::CheckedToInt64(2.7), 2);
    EXPECT_EQ(platform::CheckedToInt64(-2.7), -2);
    EXPECT_EQ(platform::CheckedToInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    // Here 2^63 is refused, where SaturatingCast would return the maximum.
    EXPECT_FALSE(platform::CheckedToInt64(9223372036854775807.0).has_value());
    EXPECT_FALSE(platform::CheckedToInt64(kNaN).has_value());
    EXPECT_FALSE(platform::CheckedToInt64(-kInf).has_value());
    // The range applies to the truncated value: -2147483648.5 loses its fraction and is exactly
    // the int32 minimum.
    EXPECT_EQ(platform::CheckedToInt32(-2147483648.5), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(platform::CheckedToInt32(2147483648.0).has_value());
}

// Number text must not follow the process locale: a comma-decimal locale, when
// one is installed, changes nothing.
TEST(NumberTextTest, TextIgnoresTheProcessLocale) {
    // Copied into a string, because later setlocale calls may overwrite the buffer the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8",
                             "nl_NL.UTF-8", "de_DE", "fr_FR"}) {
        // Being able to set the locale is not enough; the test proves something only if the
        // decimal point really is a comma.
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            found = name;
            break;
        }
    }
    // None installed: build one from the locale sources into a folder of our own.
    testsupport::TempFolder folder;
    if (!found) {
        // The output goes to a directory named after the locale, so LOCPATH must then name its
        // parent folder. Messages are discarded, since a failed build just leads to the skip
        // below.
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder.str() + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", folder.str().c_str(), 1);
            if (std::setlocale(LC_ALL, "de_DE.UTF-8") && std::localeconv()->decimal_point[0] == ',')
                found = "de_DE.UTF-8";
        }
    }
    // GTEST_SKIP returns from the test, so the earlier locale has to be requested before it.
    if (!found) {
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no comma-decimal locale installed and none could be built";
    }
    // The printf and strtod families follow the locale: here they would write 0,5 and stop reading
    // 0.5 at the point. Code relying on them would fail these checks.
    EXPECT_EQ(FormatDoubleG15(0.5), "0.5");
    EXPECT_EQ(FormatFloatG7(1.25f), "1.25");
    EXPECT_EQ(ParseDouble("0.5"), 0.5);
    EXPECT_FALSE(ParseDouble("0,5").has_value());
    EXPECT_EQ(platform::Decimal::Parse("1.5").ToString(), "1.5");
    EXPECT_EQ(platform::Decimal::FromDouble(1.25).ToString(), "1.25");
    EXPECT_EQ(platform::Decimal::Parse("1.25").ToDouble(), 1.25);
    // With this locale active the comma must still separate groups and the point decimals, in
    // custom, standard and default formatting alike.
    EXPECT_EQ(platform::Format("{0:0.00}|{1:N1}|{2}", 1.5, 1234.5, 2.25f), "1.50|1,234.5|2.25");
    std::setlocale(LC_ALL, previous.c_str());
    ::unsetenv("LOCPATH");
}

}  // namespace
