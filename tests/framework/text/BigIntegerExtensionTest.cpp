// Money text: abbreviation with stacked suffixes, the parts, and exact multiplication.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/text/BigIntegerExtension.h"
#include "platform/core/Log.h"

namespace {

using platform::BigInteger;

// The numbers here run to 28 digits, past what a 64-bit literal can hold, so they are written as
// decimal text and parsed.
BigInteger Big(const char* text) {
    return BigInteger::Parse(text);
}

TEST(BigIntegerExtensionTest, AbbreviatedWithOneDecimal) {
    struct Case {
        const char* number;
        const char* text;
    };
    // Decimals are cut, not rounded: 1250 gives 1.2K and 999999 gives 999.9K. A decimal of zero is
    // dropped, so 1099 is 1.0 and then 1K. Past T the suffixes stack: 1500000000000000 is 1500 T,
    // which reads 1.5KT, and a number of 25 digits reaches TT. A negative number comes back in
    // full, without a suffix.
    const Case cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1K"},
        {"1099", "1K"},
        {"1100", "1.1K"},
        {"1250", "1.2K"},
        {"999999", "999.9K"},
        {"1000000", "1M"},
        {"2500000000", "2.5B"},
        {"1000000000000", "1T"},
        {"1500000000000000", "1.5KT"},
        {"1000000000000000", "1KT"},
        {"1000000000000000000", "1MT"},
        {"1234000000000000000000000", "1.2TT"},
        {"1234000000000000000000000000", "1.2KTT"},
        {"-5000", "-5000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigIntegerExtension::Abbreviated(Big(c.number)), c.text) << c.number;
}

TEST(BigIntegerExtensionTest, DecimalsKeptAndTrimmed) {
    // With false as the third argument the trailing zeros stay, so 1000 shows both decimals.
    EXPECT_EQ(BigIntegerExtension::Abbreviated(Big("1000"), 2, false), "1.00K");
    EXPECT_EQ(BigIntegerExtension::Abbreviated(Big("1500"), 0), "1K");
    EXPECT_EQ(BigIntegerExtension::Abbreviated(Big("1050"), 2), "1.05K");
    EXPECT_EQ(BigIntegerExtension::Abbreviated(Big("1500"), 3, false), "1.500K");

    // 2345678 / 1000000 is 2.345678. Two decimals are cut to 34, where rounding would give 35.
    AbbreviatedParts parts = BigIntegerExtension::AbbreviatedAnalytics(Big("2345678"), 2, true);
    EXPECT_EQ(parts.integerPart, "2");
    EXPECT_EQ(parts.decimalPart, "34");
    EXPECT_EQ(parts.abbreviatedSymbol, "M");

    std::string decimals;
    // This overload returns the quotient and writes the decimals to its last argument: 1.999
    // leaves 9.
    EXPECT_EQ(BigIntegerExtension::DivideKeepDecimalPart(Big("1999"), Big("1000"), 1, true, decimals),
              Big("1"));
    EXPECT_EQ(decimals, "9");
    // A quotient with fewer digits than kept decimals still has an integer part.
    DividedParts small = BigIntegerExtension::DivideKeepDecimalPart(Big("5"), Big("1000"), 2, false);
    EXPECT_EQ(small.integerPart, "0");
    EXPECT_EQ(small.decimalPart, "00");
    // The sign stays with the integer part; the decimals are bare digits.
    DividedParts negative = BigIntegerExtension::DivideKeepDecimalPart(Big("-1500"), Big("1000"), 1, true);
    EXPECT_EQ(negative.integerPart, "-1");
    EXPECT_EQ(negative.decimalPart, "5");
}

TEST(BigIntegerExtensionTest, MultiplyIsExactAndTruncates) {
    struct Case {
        const char* number;
        float factor;
        const char* product;
    };
    // Products are cut towards zero on both sides: 7 * 0.5 = 3.5 gives 3, -7 * 0.5 gives -3 and
    // not -4, and 3 * -2.25 = -6.75 gives -6.
    const Case cases[] = {
        {"1000", 1.5f, "1500"},
        {"1000000000000000000000", 0.1f, "100000000000000000000"},  // 0.1f is the decimal 0.1
        {"7", 0.5f, "3"},
        {"-7", 0.5f, "-3"},
        {"3", -2.25f, "-6"},
        {"123456789", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigIntegerExtension::Multiply(Big(c.number), c.factor), Big(c.product)) << c.number;

    // NaN and the finite but huge 1e30 are both refused: the result is a default BigInteger, and
    // the two calls together log two errors.
    platform::LogCapture log;
    EXPECT_EQ(BigIntegerExtension::Multiply(Big("5"), std::numeric_limits<float>::quiet_NaN()), BigInteger());
    EXPECT_EQ(BigIntegerExtension::Multiply(Big("5"), 1e30f), BigInteger());
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 2u);
}

}  // namespace
