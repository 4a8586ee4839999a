/*
 * Pins down an arbitrary-precision integer mainly through its decimal text: parsing, arithmetic,
 * comparison and conversion to and from built-in numbers. Values too wide for 64 bits are written
 * as digit strings, so the tests lean on Parse and ToString even where another operation is the
 * subject. The tests share no state. Failures are told apart by exception type: FormatError for
 * text, OverflowError for non-finite doubles, DivideByZeroError for a zero divisor and
 * std::out_of_range for a negative exponent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/values/BigInteger.h"
#include "platform/values/ValueErrors.h"

namespace platform {
namespace {

TEST(BigIntegerTest, ParsesAndPrintsDecimalText) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: refused
    };
    // Outer white space, one sign and leading zeros are accepted and do not survive into the
    // output, and minus zero becomes plain zero. Inner spaces, a second sign, fractions, exponents
    // and hex prefixes are refused.
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"+42", "42"},
        {"  -17\t", "-17"},
        {"000123", "123"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-999999999999999999999999999999999999999", "-999999999999999999999999999999999999999"},
        {"1000000000000000000", "1000000000000000000"},  // exactly one 18-digit chunk boundary
        {"", nullptr},
        {"   ", nullptr},
        {"-", nullptr},
        {"+-1", nullptr},
        {"1 2", nullptr},
        {"12a", nullptr},
        {"1.5", nullptr},
        {"1e5", nullptr},
        {"0x10", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<BigInteger> parsed = BigInteger::TryParse(c.text);
        if (c.expected == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
            // Both entry points must refuse the same texts, one with an empty optional and the
            // other by throwing.
            EXPECT_THROW(BigInteger::Parse(c.text), FormatError) << c.text;
        } else {
            // ASSERT, because the next line dereferences the optional. A failure here ends the
            // test and skips the remaining rows.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->ToString(), c.expected);
        }
    }
}

TEST(BigIntegerTest, ConvertsFromBuiltInNumbers) {
    // The magnitude of this minimum is one more than the largest int64, so negating it in the
    // signed type would overflow.
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    // A detour through int64 would turn this value into -1.
    EXPECT_EQ(BigInteger(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigInteger(-5).ToString(), "-5");
    EXPECT_EQ(BigInteger(static_cast<unsigned char>(200)).ToString(), "200");
    // Doubles are cut toward zero: rounding would give 3 here, and flooring would give -3 for -2.9
    // below.
    EXPECT_EQ(BigInteger(2.9).ToString(), "2");
    EXPECT_EQ(BigInteger(-2.9).ToString(), "-2");
    // Both 1e20 and 2^100 are held exactly by a double, so every digit printed has to be right,
    // not just the leading ones.
    EXPECT_EQ(BigInteger(1e20).ToString(), "100000000000000000000");
    EXPECT_EQ(BigInteger(std::ldexp(1.0, 100)).ToString(), "1267650600228229401496703205376");
    EXPECT_THROW(BigInteger(std::nan("")), OverflowError);
    EXPECT_THROW(BigInteger(std::numeric_limits<double>::infinity()), OverflowError);
}

TEST(BigIntegerTest, ArithmeticBeyondSixtyFourBits) {
    const BigInteger a = BigInteger::Parse("123456789012345678901234567890");
    const BigInteger b = BigInteger::Parse("987654321098765432109876543210");
    EXPECT_EQ((a + b).ToString(), "1111111110111111111011111111100");
    EXPECT_EQ((a - b).ToString(), "-864197532086419753208641975320");
    EXPECT_EQ((a * b).ToString(), "121932631137021795226185032733622923332237463801111263526900");
    // Quotient and remainder belong together: 8 * a is 987654312098765431209876543120, which
    // leaves 9000000000900000000090 to reach b.
    EXPECT_EQ((b / a).ToString(), "8");
    EXPECT_EQ((b % a).ToString(), "9000000000900000000090");
    // Truncating division: the remainder takes the dividend's sign.
    EXPECT_EQ((BigInteger(-7) / 2).ToString(), "-3");
    EXPECT_EQ((BigInteger(-7) % 2).ToString(), "-1");
    // The divisor's sign does not reach the remainder: 7 = (-3) * (-2) + 1.
    EXPECT_EQ((BigInteger(7) % -2).ToString(), "1");
    EXPECT_THROW(a / 0, DivideByZeroError);
    EXPECT_THROW(a % BigInteger(), DivideByZeroError);

    BigInteger c = a;
    // Each compound step works on the result of the one before: adding 10 and taking 5 makes the
    // last digits 895, and multiplying by -2 makes them 790 with a minus sign.
    c += 10;
    c -= 5;
    c *= -2;
    EXPECT_EQ(c.ToString(), "-246913578024691357802469135790");
    c /= 10;
    EXPECT_EQ(c.ToString(), "-24691357802469135780246913579");
    c %= 1000;
    EXPECT_EQ(c.ToString(), "-579");
    ++c;
    EXPECT_EQ(c, BigInteger(-578));
    --c;
    --c;
    EXPECT_EQ(-c, BigInteger(580));
    EXPECT_EQ(a, BigInteger::Parse("123456789012345678901234567890"));  // copies are independent
}

TEST(BigIntegerTest, PowSignAbsAndComparison) {
    EXPECT_EQ(BigInteger::Pow(2, 100).ToString(), "1267650600228229401496703205376");
    EXPECT_EQ(BigInteger::Pow(-3, 3).ToString(), "-27");
    EXPECT_EQ(BigInteger::Pow(0, 0).ToString(), "1");
    EXPECT_EQ(BigInteger::Pow(10, 0).ToString(), "1");
    // A negative exponent has no integer result here and is refused, not rounded to 0.
    EXPECT_THROW(BigInteger::Pow(2, -1), std::out_of_range);
    EXPECT_EQ(BigInteger(-5).Sign(), -1);
    EXPECT_EQ(BigInteger(0).Sign(), 0);
    EXPECT_EQ(BigInteger::Pow(7, 50).Sign(), 1);
    EXPECT_TRUE(BigInteger().IsZero());
    EXPECT_EQ(BigInteger::Abs(-BigInteger::Pow(2, 70)), BigInteger::Pow(2, 70));
    // 2^64 is exactly one more than the largest uint64, the narrowest gap across the built-in
    // width.
    EXPECT_TRUE(BigInteger::Pow(2, 64) > BigInteger(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_TRUE(BigInteger(-1) < 0);
    // The built-in number may also stand on the left of a comparison.
    EXPECT_TRUE(3 <= BigInteger(3));
    EXPECT_NE(BigInteger(3), BigInteger(-3));
}

TEST(BigIntegerTest, NarrowingConversionsSaturate) {
    // Out-of-range values stop at the nearest limit. The low 64 bits of 2^100 are all zero, so a
    // wrapping conversion would give 0 instead.
    EXPECT_EQ(static_cast<std::int64_t>(BigInteger::Pow(2, 100)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(static_cast<std::int64_t>(-BigInteger::Pow(2, 100)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(static_cast<std::int64_t>(BigInteger(std::numeric_limits<std::int64_t>::min())),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(static_cast<std::int64_t>(BigInteger(-123)), -123);
    EXPECT_DOUBLE_EQ(static_cast<double>(BigInteger::Pow(2, 100)), std::ldexp(1.0, 100));
    EXPECT_DOUBLE_EQ(static_cast<double>(BigInteger::Parse("-12345678901234567890")),
                     -12345678901234567890.0);
    // 10^400 is past the largest double, about 1.8e308, and becomes an infinity that keeps the
    // sign.
    EXPECT_EQ(static_cast<double>(BigInteger::Pow(10, 400)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(static_cast<double>(-BigInteger::Pow(10, 400)), -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace platform
