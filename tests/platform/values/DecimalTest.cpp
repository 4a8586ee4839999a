/*
 * Pins down a decimal number type made of a 96-bit coefficient, a sign and a scale from 0 to 28:
 * text, binary conversions, arithmetic, comparison and rounding. The tables mostly compare
 * ToString() output, because the text shows the scale as trailing zeros, while operator== treats
 * 1.0 and 1.00 as equal. Operands are usually built through Parse, so a parsing fault also
 * surfaces in the arithmetic and rounding tests. Conversions from binary get a second check on
 * random values, where exact integer arithmetic works out the error independently of the type's
 * own maths.
 */
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <limits>
#include <random>
#include <unordered_set>

#include "platform/values/Decimal.h"

using platform::Decimal;
using platform::DivideByZeroError;
using platform::FormatError;
using platform::OverflowError;
using platform::RoundingMode;

namespace {

// Lets an exception from Parse escape, so a bad literal fails the test that uses it instead of
// passing on a default value.
Decimal D(const char* text) {
    return Decimal::Parse(text);
}

// Each text is already in the form ToString() prints, so it must come back character for
// character. The list reaches both limits: scale 28 and the largest coefficient, 2^96 - 1 =
// 79228162514264337593543950335.
TEST(DecimalTest, TextRoundTripKeepsTheScale) {
    for (const char* text : {"12.50", "-3.5", "200", "0.00", "0.0050", "1.0000000000000000000000000000",
                             "0.0000000000000000000000000001", "79228162514264337593543950335",
                             "-79228162514264337593543950335", "-0.000001", "123456789.123456789"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(D(text).ToString(), text);
    }
}

TEST(DecimalTest, ParseAcceptsTheFloatStyleAndRoundsExtraDigitsHalfToEven) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The expected scale is the number of decimals written minus the exponent, held between 0 and
    // 28. 1.50E+1 has 2 - 1 = 1 decimal and reads 15.0; 0e-3 has three, so even a zero keeps them;
    // 1e-40 would need forty and ends as a zero with 28.
    const Case cases[] = {
        {" 12.50 ", "12.50"},
        {"\t\n12\r", "12"},
        {"+7", "7"},
        {"-0", "0"},
        {".5", "0.5"},
        {"5.", "5"},
        {"007.10", "7.10"},
        {"1e3", "1000"},
        {"1.50E+1", "15.0"},
        {"15e-1", "1.5"},
        {"0e-3", "0.000"},
        {"1e-40", "0.0000000000000000000000000000"},
        // More than 28 decimals: the 29th decides, a half goes to even.
        {"1.23456789012345678901234567890123", "1.2345678901234567890123456789"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000250000000001", "0.0000000000000000000000000003"},
        {"0.00000000000000000000000000035", "0.0000000000000000000000000004"},
        // Beyond 96 bits the integer part keeps what fits, rounded.
        {"7922816251426433759354395033.55", "7922816251426433759354395034"},
        {"79228162514264337593543950334.5", "79228162514264337593543950334"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Decimal::TryParse(c.text);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->ToString(), c.expected);
    }
}

TEST(DecimalTest, MalformedTextFailsWithFormatError) {
    // Both entry points must reject the same texts, TryParse with an empty optional and Parse with
    // FormatError. OverflowError is kept for text that is well formed but too large, as the next
    // test shows.
    for (const char* text :
         {"",   " ",   "-",  "+",    ".",   "1.2.3", "1,000",    "12a", "--1", "+-1",
          "1e", "1e+", "e5", "0x10", "1 2", "NaN",   "Infinity", "(1)", "1-",  "\xEF\xBC\x91"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
        EXPECT_THROW(Decimal::Parse(text), FormatError);
    }
}

TEST(DecimalTest, TextBeyondTheRangeFailsWithOverflowError) {
    // The first text is 2^96, one more than the coefficient holds. The one ending in 335.5 has an
    // integer part that fits, but the tie goes to the even neighbour 336, which does not. Its
    // counterpart ending in 334.5 rounds down to 334 and is accepted in the table above.
    for (const char* text : {"79228162514264337593543950336", "1e29", "-79228162514264337593543950335.5",
                             "100000000000000000000000000000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
        EXPECT_THROW(Decimal::Parse(text), OverflowError);
    }
}

TEST(DecimalTest, PlainParseTakesOnlyDigitsPointAndMinus) {
    EXPECT_EQ(Decimal::TryParsePlain("12.50")->ToString(), "12.50");
    EXPECT_EQ(Decimal::TryParsePlain("-3.5")->ToString(), "-3.5");
    EXPECT_EQ(Decimal::TryParsePlain("200")->ToString(), "200");
    EXPECT_EQ(Decimal::TryParsePlain(".5")->ToString(), "0.5");
    // Surrounding spaces, a plus sign and an exponent are accepted by TryParse but refused here,
    // so the two parsers are not interchangeable.
    for (const char* text : {" 1", "1 ", "+1", "1e3", "1,000", "", "-", ".", "1.2.3", "--1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParsePlain(text).has_value());
    }
}

TEST(DecimalTest, FromFloatKeepsSevenSignificantDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    // Digits count from the first significant one, wherever the point is: 16777216 has eight, so
    // it becomes 16777220. The float nearest to 1e28 is about 9.9999994e27, which is why seven
    // digits give nines and not a one. 1e-30 is below half of the smallest step, 1e-28, and
    // becomes 0.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {2.7f, "2.7"},
        {-2.7f, "-2.7"},
        {3.14159265f, "3.141593"},
        {16777216.0f, "16777220"},
        {123456.789f, "123456.8"},
        {100.0f, "100"},
        {0.5f, "0.5"},
        {1e-10f, "0.0000000001"},
        {1e28f, "9999999000000000000000000000"},
        {0.0f, "0"},
        {1e-30f, "0"},
        {std::numeric_limits<float>::denorm_min(), "0"},
        // Rounding carries into a new digit: no zero is left behind.
        {0.01f, "0.01"},
        {1e-4f, "0.0001"},
        {9.9999999e-6f, "0.00001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected);
    }
}

TEST(DecimalTest, FromDoubleKeepsFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // Fifteen digits hide the binary error: 0.1 + 0.2 is 0.30000000000000004 as a double and gives
    // 0.3. Near the bottom the limit of 28 decimals takes over: 7e-29 is more than half of 1e-28
    // and rounds up to it, while 5e-29 goes to 0.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {3.99, "3.99"},
        {12.5, "12.5"},
        {-1234567.891, "-1234567.891"},
        {1e10, "10000000000"},
        {123456789012345678.0, "123456789012346000"},
        {1e-28, "0.0000000000000000000000000001"},
        {5e-29, "0"},
        {7e-29, "0.0000000000000000000000000001"},
        {0.9999999999999999, "1"},
        {1e-10, "0.0000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.expected);
    }
}

// Against exact arithmetic: the conversion keeps at most 7 (float) or 15
// (double) significant digits, and lands within half a unit of the last kept
// digit plus what scaling in double arithmetic may add (a third of a unit for a
// double; nothing that matters for a float, whose scaling is exact enough).
// A unit is never below 1e-28, the smallest the scale allows.
template <typename F>
void CheckAgainstExactValue(F value, int keptDigits, int allowedHundredths) {
    using boost::multiprecision::cpp_int;
    // Both arms are compiled for either F, hence the explicit casts; only the arm matching F is
    // evaluated.
    const Decimal d = std::is_same_v<F, float> ? Decimal::FromFloat(static_cast<float>(value))
                                               : Decimal::FromDouble(static_cast<double>(value));
    // The value must be finite and not zero, since the log10 below gives no usable exponent for
    // zero.
    int exponent = 0;
    // frexp returns a mantissa in [0.5, 1), so multiplying by 2^53 gives a whole number that fits
    // in 64 bits and the cast loses nothing. For 0.5 this makes m = 2^52 and e = -53. A float
    // widens to double exactly, so the same steps serve both types.
    const double mantissa = std::frexp(std::fabs(static_cast<double>(value)), &exponent);
    const cpp_int m = static_cast<std::int64_t>(std::ldexp(mantissa, 53));  // |value| = m * 2^(exponent - 53)
    const int e = exponent - 53;
    // The decimal exponent k of the leading digit: 10^k <= |value| < 10^(k+1).
    int k = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value)))));
    // A negative n would wrap to a huge unsigned power, so T is chosen to keep the exponents
    // passed here at zero or above.
    const auto pow10 = [](int n) -> cpp_int {
        return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(n));
    };
    // Everything times 10^T * 2^E is an integer.
    const int unitExponent = std::max(k - (keptDigits - 1), -Decimal::MaxScale);
    // The extra 1 leaves room for k to be lowered by one further down: unitAt can then be
    // unitExponent - 1, and T + unitAt must still not be negative. For the double 0.5, k is -1,
    // unitExponent is -15 and T is 16.
    const int T = std::max({d.Scale(), -unitExponent, 0}) + 1;
    const int E = std::max(0, -e);
    // A negative e is cancelled by E and a positive one leaves E at 0, so m is only ever shifted
    // left and no bit is lost.
    const cpp_int exact = (m << (e + E)) * pow10(T);
    // Tests 10^kk <= |value| < 10^(kk+1) on the scaled integers, where 10^kk turns into 10^(kk +
    // T) * 2^E. A negative kk + T cannot be written as an integer power and counts as no.
    const auto leadingDigitIs = [&](int kk) {
        const cpp_int low = kk + T >= 0 ? pow10(kk + T) << E : cpp_int(0);
        return kk + T >= 0 && low <= exact && exact < low * 10;
    };
    // log10 is itself rounded, so next to a power of ten k may be one off: a value just below 1000
    // can yield 3 where 2 is right. One step down or up repairs that, and the assertion stops on
    // anything worse.
    if (!leadingDigitIs(k)) k += leadingDigitIs(k - 1) ? -1 : 1;
    ASSERT_TRUE(leadingDigitIs(k)) << value;
    // Computed again because k may have changed. For a double near 1e-20 the fifteenth digit would
    // stand at 10^-34, so the floor of 10^-28 applies and fewer digits are kept.
    const int unitAt = std::max(k - (keptDigits - 1), -Decimal::MaxScale);
    // The high part is widened before the shift, because a shift by 64 does not fit a built-in
    // 32-bit type.
    const cpp_int coefficient = (cpp_int(d.CoefficientHigh32()) << 64) | d.CoefficientLow64();
    // The decimal is coefficient / 10^scale, so scaling it by 10^T leaves the factor 10^(T -
    // scale), which is whole because T exceeds the scale.
    const cpp_int result = (coefficient * pow10(T - d.Scale())) << E;
    const cpp_int unit = pow10(T + unitAt) << E;
    cpp_int difference = result - exact;
    if (difference < 0) difference = -difference;
    // Counting in hundredths of a unit keeps the comparison in integers: 84 stands for half a unit
    // of rounding plus about a third for scaling, 51 for half a unit and one hundredth.
    EXPECT_LT(difference * 100, unit * allowedHundredths) << value << " gave " << d.ToString();
    EXPECT_EQ(d.IsNegative(), value < 0) << value;
    // The text carries no zero after its last significant decimal ("0.01", never "0.010").
    EXPECT_TRUE(d.Scale() == 0 || coefficient % 10 != 0) << value << " gave " << d.ToString();
    // Significant digits: the coefficient without its trailing zeros.
    cpp_int digitsOnly = coefficient;
    while (digitsOnly != 0 && digitsOnly % 10 == 0) digitsOnly /= 10;
    // 16777220 is stripped to 1677722, which is below 10^7. The loop needs its test for zero, as
    // zero would divide by ten forever.
    EXPECT_LT(digitsOnly, pow10(keptDigits)) << value << " gave " << d.ToString();
}

TEST(DecimalTest, ConversionsFromBinaryAgreeWithExactArithmetic) {
    // The fixed seed repeats the same engine output on every run, so the index in the trace is
    // enough to find a failing value again.
    std::mt19937_64 random(20240305);
    // Magnitudes from 1e-27 to 7e28, drawn evenly over the exponent, both signs.
    std::uniform_real_distribution<double> decade(-27.0, 28.8);
    // The top of the range, 10^28.8, is about 6.3e28 and stays under 2^96, about 7.9e28, so no
    // draw should overflow. The bottom keeps every value away from zero, as the check requires.
    for (int i = 0; i < 200'000; ++i) {
        const double magnitude = std::pow(10.0, decade(random));
        const double value = (random() & 1) ? -magnitude : magnitude;
        SCOPED_TRACE(i);
        CheckAgainstExactValue(value, 15, 84);
        CheckAgainstExactValue(static_cast<float>(value), 7, 51);
        // An ASSERT in the helper leaves only the helper, so the loop has to look for failures
        // itself or one fault could be reported many thousands of times.
        if (HasFailure()) break;
    }
}

TEST(DecimalTest, ConversionOfNonFiniteOrHugeValuesOverflows) {
    constexpr float fInf = std::numeric_limits<float>::infinity();
    constexpr double dInf = std::numeric_limits<double>::infinity();
    for (float f :
         {std::numeric_limits<float>::quiet_NaN(), fInf, -fInf, 1e29f, std::numeric_limits<float>::max()})
        EXPECT_THROW(Decimal::FromFloat(f), OverflowError) << f;
    // -8e28 lies just outside the limit of about 7.92e28, and 7.9e28 below lies just inside it.
    for (double d : {std::numeric_limits<double>::quiet_NaN(), dInf, -dInf, 1e29, -8e28,
                     std::numeric_limits<double>::max()})
        EXPECT_THROW(Decimal::FromDouble(d), OverflowError) << d;
    EXPECT_EQ(Decimal::FromDouble(7.9e28).ToString(), "79000000000000000000000000000");
}

TEST(DecimalTest, IntegerConversionsTruncateAndCheckTheRange) {
    // The fraction is dropped towards zero and only the whole part has to fit: -2147483648.9
    // becomes the int32 minimum, while 2147483648 is one too many.
    EXPECT_EQ(D("3.99").ToInt32(), 3);
    EXPECT_EQ(D("-3.99").ToInt32(), -3);
    EXPECT_EQ(D("-2147483648.9").ToInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_THROW(D("2147483648").ToInt32(), OverflowError);
    EXPECT_THROW(D("10000000000").ToInt32(), OverflowError);
    EXPECT_EQ(D("10000000000").ToInt64(), 10000000000);
    EXPECT_EQ(D("9223372036854775807.9").ToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(D("-9223372036854775808.9").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(D("9223372036854775808").ToInt64(), OverflowError);
    EXPECT_THROW(Decimal::MinValue.ToInt64(), OverflowError);
    // The magnitude of the int64 minimum is 2^63, which int64 cannot hold, so the sign cannot be
    // removed by plain negation. The uint64 maximum fills the low 64 bits of the coefficient.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
}

TEST(DecimalTest, FloatingConversionsAreCorrectlyRounded) {
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-12.50").ToDouble(), -12.5);
    EXPECT_EQ(D("3.99").ToFloat(), 3.99f);
    // 2^96 - 1 needs 96 significant bits and a double has 53, so the nearest double is 2^96.
    EXPECT_EQ(Decimal::MaxValue.ToDouble(), 7.922816251426434e28);
    EXPECT_EQ(D("0.1000000000000000055511151231").ToDouble(), 0.1);
    // Just above the midpoint between 1 and the next float: must round up.
    EXPECT_EQ(D("1.0000000596046447753906250001").ToFloat(), std::nextafter(1.0f, 2.0f));
    EXPECT_TRUE(std::signbit((-Decimal::Zero).ToDouble()));
}

TEST(DecimalTest, ArithmeticFollowsTheScaleRules) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    };
    // Sums take the larger scale and products add the scales: 1.0 * 1.00 has 1 + 2 decimals. A
    // quotient starts from the difference of the scales, so 10.00 / 4 is 2.50, and grows when
    // needed, as in 1 / 8. An endless quotient fills what 96 bits and 28 decimals allow: 1e20 / 3
    // has 20 integer digits and room for 9 decimals.
    const Case cases[] = {
        {"1.50", '+', "2", "3.50"},
        {"0.1", '+', "0.20", "0.30"},
        {"1", '-', "1", "0"},
        {"5.00", '-', "2.5", "2.50"},
        {"-1.5", '+', "0.25", "-1.25"},
        {"1.5", '*', "1.5", "2.25"},
        {"1.0", '*', "1.00", "1.000"},
        {"-2", '*', "0.5", "-1.0"},
        // A zero product keeps the scales' sum, capped at 28, whatever the path.
        {"0.00", '*', "1234", "0.00"},
        {"0.0", '*', "0.0222297036915333", "0.00000000000000000"},
        {"0.0000000000000000000000000001", '*', "0.0000000000000000000000000001",
         "0.0000000000000000000000000000"},
        {"10.00", '/', "4", "2.50"},
        {"1", '/', "8", "0.125"},
        {"1", '/', "0.01", "100"},
        {"1.00", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"-2", '/', "3", "-0.6666666666666666666666666667"},
        {"100000000000000000000", '/', "3", "33333333333333333333.333333333"},
        {"79228162514264337593543950335", '/', "3", "26409387504754779197847983445"},
        {"79228162514264337593543950335", '*', "0.1", "7922816251426433759354395033.5"},
        {"79228162514264337593543950335", '*', "1.0", "79228162514264337593543950335"},
        // Results that lose digits round half to even.
        {"79228162514264337593543950335", '-', "0.5", "79228162514264337593543950334"},
        {"79228162514264337593543950333", '+', "0.5", "79228162514264337593543950334"},
        {"0.0000000000000001", '*', "0.0000000000000001", "0.0000000000000000000000000000"},
        {"0.00000000000001", '*', "0.000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000001", '*', "0.000000000000025", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000001", '/', "2", "0"},
        {"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000005", '/', "2", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000007", '/', "2", "0.0000000000000000000000000004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        const Decimal a = D(c.a), b = D(c.b);
        Decimal r;
        switch (c.op) {
            case '+':
                r = a + b;
                break;
            case '-':
                r = a - b;
                break;
            case '*':
                r = a * b;
                break;
            default:
                r = a / b;
                break;
        }
        EXPECT_EQ(r.ToString(), c.expected);
    }
}

TEST(DecimalTest, ArithmeticBeyondTheRangeOverflows) {
    EXPECT_THROW(Decimal::MaxValue + Decimal::One, OverflowError);
    EXPECT_THROW(Decimal::MinValue - Decimal::One, OverflowError);
    EXPECT_THROW(Decimal::MaxValue * Decimal(2), OverflowError);
    EXPECT_THROW(Decimal::MaxValue / D("0.5"), OverflowError);
    // The exact sum ends in 335.5 and the tie goes to 336, which is 2^96 and does not fit. An
    // ending of 333.5 rounds to 334 in the table above and succeeds.
    EXPECT_THROW(D("79228162514264337593543950335") + D("0.5"), OverflowError);
    EXPECT_THROW(Decimal(1) / Decimal::Zero, DivideByZeroError);
    EXPECT_THROW(D("0.00") / D("0.0"), DivideByZeroError);
    // The compound operators run in sequence through 0.1, 0.3, 3.0, 2.0 and 0.5.
    Decimal acc = D("0.1");
    acc += D("0.2");
    acc *= Decimal(10);
    acc -= Decimal(1);
    acc /= Decimal(4);
    EXPECT_EQ(acc.ToString(), "0.5");
}

TEST(DecimalTest, ComparisonIsByValueAcrossScales) {
    EXPECT_EQ(D("1.0"), D("1.00"));
    EXPECT_EQ(D("0.00"), -Decimal::Zero);
    EXPECT_EQ(D("1.0"), 1);
    EXPECT_LT(D("-1.5"), D("-1.49"));
    EXPECT_LT(D("0.0000000000000000000000000001"), D("79228162514264337593543950335"));
    EXPECT_GT(D("0.0000000000000000000000000001"), Decimal::Zero);
    // Bringing the right side to one decimal gives 79228162514264337593543950340, just over 2^96 -
    // 1, so a comparison that aligns scales needs more than 96 bits.
    EXPECT_LT(D("7922816251426433759354395033.5"), D("7922816251426433759354395034"));
    EXPECT_LT(Decimal::MinValue, Decimal::MaxValue);
    EXPECT_EQ(D("2.50") <=> D("2.5"), std::strong_ordering::equal);
    EXPECT_EQ(D("-0.1") <=> D("0.0"), std::strong_ordering::less);

    // Equal values must hash alike, so the hash has to ignore trailing zeros and the sign of zero.
    // The five entries collapse into one and zero.
    const std::unordered_set<Decimal> set = {D("1.0"), D("1.00"), D("1"), D("0"), D("-0.000")};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(D("12.5000").Hash(), D("12.5").Hash());
}

TEST(DecimalTest, RoundTakesAModeAndKeepsTheScaleItRoundsTo) {
    struct Case {
        const char* value;
        int decimals;
        RoundingMode mode;
        const char* expected;
    };
    // 2.345 is an exact tie and depends on the mode, while 2.3451 is past the half and goes up
    // even with ToEven. A carry keeps the requested decimals, so 9.995 becomes 10.00, and asking
    // for more decimals than there are adds no zeros.
    const Case cases[] = {
        {"2.345", 2, RoundingMode::ToEven, "2.34"},    {"2.345", 2, RoundingMode::AwayFromZero, "2.35"},
        {"2.3451", 2, RoundingMode::ToEven, "2.35"},   {"-2.5", 0, RoundingMode::ToEven, "-2"},
        {"-2.5", 0, RoundingMode::AwayFromZero, "-3"}, {"3.5", 0, RoundingMode::ToEven, "4"},
        {"1.2", 5, RoundingMode::ToEven, "1.2"},       {"9.995", 2, RoundingMode::AwayFromZero, "10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(D(c.value).Round(c.decimals, c.mode).ToString(), c.expected);
    }
    EXPECT_THROW(D("1.5").Round(-1), std::out_of_range);
    EXPECT_THROW(D("1.5").Round(29), std::out_of_range);
}

TEST(DecimalTest, SignAndPartsAreExposed) {
    const Decimal d = D("-12.50");
    EXPECT_TRUE(d.IsNegative());
    EXPECT_EQ(d.Scale(), 2);
    EXPECT_EQ(d.CoefficientLow64(), 1250u);
    EXPECT_EQ(d.CoefficientHigh32(), 0u);
    // The coefficient 1250 comes first, the sign third and the scale last. A scale of 29 is
    // refused by the constructor below.
    EXPECT_EQ(Decimal(1250, 0, true, 2), d);
    EXPECT_THROW(Decimal(1, 0, false, 29), std::out_of_range);
    EXPECT_EQ((-Decimal::Zero).ToString(), "0");
    EXPECT_EQ((D("-1") * D("0.00")).ToString(), "0.00");
    EXPECT_EQ(Decimal::MaxValue.CoefficientHigh32(), 0xFFFFFFFFu);
    EXPECT_TRUE(D("0.000").IsZero());
}

}  // namespace
