/*
 * Checks composite formatting, where an item such as {0,6:0.0} picks an argument by index, pads it
 * to a width and renders it with the format after the colon. Most tests are tables of format,
 * arguments and expected text run through ExpectAll, which demands equality to the byte. The kind
 * of each argument matters, since the same number can print differently as a float, a double, a
 * Decimal or an integer. Bad items, indexes and specifiers must all end in FormatError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/values/CompositeFormat.h"
#include "platform/values/NumberFormat.h"

namespace sample {

// A value type that formats itself, the way BigInteger joins composite formatting.
struct Coins {
    long long amount;
};
// Has to stay in the namespace of Coins: the test passes a Coins without registering anything, so
// argument-dependent lookup is what can find this function. An empty format means the item had
// none and asks for the default text.
inline std::string FormatValue(const Coins& c, std::string_view format) {
    return (format.empty() ? std::to_string(c.amount) : platform::FormatInteger(c.amount, format)) + " coins";
}

}  // namespace sample

namespace {

using platform::Decimal;
using platform::Format;
using platform::FormatArg;
using platform::FormatError;

struct Case {
    const char* format;
    // Each braced value converts to a FormatArg on its own, so the literal's type decides the
    // kind: 1.1f arrives as a float and 1.1 as a double.
    std::vector<FormatArg> args;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Adds the format to a failure message, which would otherwise not tell which row went
        // wrong. EXPECT_EQ lets the rows after a failure still run.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, c.args), c.expected);
    }
}

TEST(CompositeFormatTest, DefaultTextOfEachKind) {
    // Width of type shows in the text: 1.1f prints as 1.1, but the same value widened to double
    // prints its 15 significant digits, 1.10000002384186. Minus zero loses its sign, a null C
    // string prints as nothing, and text takes no notice of a numeric format.
    ExpectAll({
        {"{0}", {101}, "101"},
        {"{0}", {-1}, "-1"},
        {"{0}", {0.5}, "0.5"},
        {"{0}", {static_cast<double>(1.1f)}, "1.10000002384186"},
        {"{0}", {1.1f}, "1.1"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {-0.0}, "0"},
        {"{0}", {true}, "True"},
        {"{0}", {false}, "False"},
        {"{0}", {Decimal::Parse("12.50")}, "12.50"},
        {"{0}", {"text"}, "text"},
        {"{0}", {std::string("owned")}, "owned"},
        {"{0}", {'x'}, "x"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {static_cast<const char*>(nullptr)}, ""},
        {"{0:0.00}", {"texts ignore formats"}, "texts ignore formats"},
    });
}

TEST(CompositeFormatTest, CustomFormatsRoundHalfAwayFromZero) {
    // The row 42.5 to 43 tells this rule from rounding half to even, which would give 42. The sign
    // is dropped only when nothing but zeros remain: -0.04 gives 0.0, while the decimal -0.05
    // gives -0.1.
    ExpectAll({
        {"{0:0}", {42.5}, "43"},
        {"{0:0}", {43.5}, "44"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0.00}", {0.125}, "0.13"},
        {"{0:0.0}", {4.25}, "4.3"},
        {"{0:0.0}", {0.05}, "0.1"},
        {"{0:0.0}", {-0.04}, "0.0"},    // no minus zero
        {"{0:0.00}", {2.675}, "2.68"},  // 15 digits first: 2.67500000000000
        {"{0:0.00}", {0.125f}, "0.13"},
        {"{0:0.000000}", {1.1f}, "1.100000"},
        {"{0:0.00}", {Decimal::Parse("0.125")}, "0.13"},
        {"{0:0.0}", {Decimal::Parse("-0.05")}, "-0.1"},
        {"{0:0}", {7}, "7"},
        {"{0:0.0}", {3}, "3.0"},
    });
}

// A 0 always prints a digit and a # only a significant one, so 0.001 under #.## prints nothing. A
// comma after the last digit place divides by 1000 (1234567 becomes 1234.567, then 1235). A
// percent sign inside the item multiplies by 100 (0.125 becomes 12.5, then 13%), but one outside
// the braces is plain text.
TEST(CompositeFormatTest, CustomFormatPlaceholdersAndSections) {
    // Sections are positive;negative;zero. The negative section supplies its own marking, so -5
    // prints as (5) with no minus sign. The choice takes rounding into account: -0.01 becomes 0.0
    // at one decimal and therefore uses the zero section.
    ExpectAll({
        {"{0:0}%", {42.4}, "42%"},
        {"{0:0}/{1:0}", {3.0f, 10.0f}, "3/10"},
        {"{0:00}:{1:00}", {5, 7}, "05:07"},
        {"{0:00}", {123}, "123"},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:#,0}", {-999}, "-999"},
        {"{0:#,##0.##}", {1234567.891}, "1,234,567.89"},
        {"{0:#,##0.##}", {Decimal::Parse("1234567.891")}, "1,234,567.89"},
        {"{0:0.##}", {1234567.891}, "1234567.89"},
        {"{0:0.##}", {7}, "7"},
        {"{0:0.##}", {Decimal::Parse("1.50")}, "1.5"},
        {"{0:#.##}", {0.001}, ""},
        {"{0:0,}", {1234567}, "1235"},
        {"{0:0%}", {0.125}, "13%"},
        {"{0:0\xE2\x80\xB0}", {0.5}, "500\xE2\x80\xB0"},
        {"{0:0.0E+00}", {12345}, "1.2E+04"},
        {"{0:0.###E0}", {0.000123456}, "1.235E-4"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:0;(0);zero}", {-5}, "(5)"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0;(0);zero}", {5}, "5"},
        {"{0:0.0;(0.0);zero}", {-0.01}, "zero"},
        {"{0:0.00}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0:0.00}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
    });
}

// Hex digits follow the argument's width: -1 gives two F digits as int8, eight as int and sixteen
// as int64. The letter's case carries over to the hex digits and the exponent sign letter. G turns
// to exponent form when the digits asked for are too few, as in G3 of 12345, while a Decimal under
// plain G keeps its trailing zeros.
TEST(CompositeFormatTest, StandardFormats) {
    // The currency literals are split in two because a hex escape takes in every hex digit after
    // it: joined, the 1 of 1,234.50 would become part of the escape.
    ExpectAll({
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {1234567.5}, "1,234,568"},
        {"{0:N2}", {-1234.567}, "-1,234.57"},
        {"{0:N}", {Decimal::Parse("1234.5")}, "1,234.50"},
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F0}", {0.5}, "1"},
        {"{0:F}", {-0.004}, "0.00"},
        {"{0:F10}", {1.1f}, "1.1000000000"},
        {"{0:F2}", {Decimal::Parse("-0.005")}, "-0.01"},
        {"{0:D3}", {7}, "007"},
        {"{0:D}", {-42}, "-42"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"{0:X2}", {static_cast<std::int8_t>(-1)}, "FF"},
        {"{0:E2}", {12345.678}, "1.23E+004"},
        {"{0:e}", {0.0}, "0.000000e+000"},
        {"{0:E0}", {-5}, "-5E+000"},
        {"{0:G3}", {12345}, "1.23E+04"},
        {"{0:G}", {0.00001}, "1E-05"},
        {"{0:g}", {1e20}, "1e+20"},
        {"{0:G17}", {0.1}, "0.10000000000000001"},
        {"{0:G}", {Decimal::Parse("0.00001000")}, "0.00001000"},
        {"{0:G2}", {Decimal::Parse("1234")}, "1.2E+03"},
        {"{0:P1}", {0.1234}, "12.3 %"},
        {"{0:P0}", {-0.5}, "-50 %"},
        {"{0:C}",
         {1234.5},
         "\xC2\xA4"
         "1,234.50"},
        {"{0:C0}",
         {-3.5},
         "(\xC2\xA4"
         "4)"},
        {"{0:R}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0:R}", {1e15}, "1E+15"},
        {"{0:R}", {1.1f}, "1.1"},
    });
}

TEST(CompositeFormatTest, AlignmentAndBraces) {
    // A positive width pads on the left and a negative one on the right, and text longer than the
    // width is kept whole. Braces are paired from the left, so {{{0}}} is an escaped brace, the
    // item, and another escaped brace.
    ExpectAll({
        {"{0,5}", {42}, "   42"},
        {"{0,-5}|", {42}, "42   |"},
        {"{0, -5 }|", {42}, "42   |"},
        {"{0,3}", {"abcd"}, "abcd"},
        {"{0,4}", {"\xC3\xA9"}, "   \xC3\xA9"},  // width counts characters, not bytes
        {"{0,6:0.0}", {3.14159}, "   3.1"},
        {"{0 }", {1}, "1"},
        {"{{{0}}}", {1}, "{1}"},
        {"}}{{", {}, "}{"},
        {"{1} {0} {1}", {"a", "b"}, "b a b"},
        {"{0:}", {2.5}, "2.5"},
        {"no items", {}, "no items"},
        {"", {}, ""},
    });
}

TEST(CompositeFormatTest, VariadicAndListForms) {
    EXPECT_EQ(Format("{0}-{1}-{2}", 1, 2.5, "c"), "1-2.5-c");
    // The braced list mixes a double and a bool, each becoming its own argument. 1.25 is an exact
    // tie and rounds up to 1.3.
    EXPECT_EQ(Format("{0:0.0}/{1}", {1.25, true}), "1.3/True");
    EXPECT_EQ(Format("plain"), "plain");
    // A list built at run time has to be spread over the placeholders, not taken as one argument.
    const std::vector<FormatArg> runtime = {FormatArg(3), FormatArg("x")};
    EXPECT_EQ(Format("{1}{0}", runtime), "x3");
}

TEST(CompositeFormatTest, ValuesThatFormatThemselves) {
    // The text after the colon is handed to FormatValue as it stands, so N0 reaches FormatInteger
    // and adds the grouping.
    EXPECT_EQ(Format("{0} | {0:N0}", sample::Coins{1234567}), "1234567 coins | 1,234,567 coins");
    const FormatArg echo = FormatArg::Custom([](std::string_view f) { return "<" + std::string(f) + ">"; });
    // The callback runs once for each item: the first gets abc, the second an empty format.
    EXPECT_EQ(Format("{0:abc}{0}", echo), "<abc><>");
}

TEST(CompositeFormatTest, MalformedFormatsThrowFormatError) {
    // One argument is supplied, so items naming index 0 fail for their syntax: a missing close, an
    // empty or sign-only width, or stray characters. A space before the index is refused, although
    // one after it is accepted.
    for (const char* format : {"{", "{0", "{0,", "{0,}", "{0,-}", "{0:0", "}", "a}b", "{a}", "{ 0}", "{-1}",
                               "{0:{}", "{0x}", "{0,5x}", "{1000000}"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(Format(format, 1), FormatError);
    }
}

TEST(CompositeFormatTest, BadIndexOrSpecifierThrowsWithAClearMessage) {
    try {
        // Two arguments make 0 and 1 the valid indexes, so 2 is the first one out of range.
        Format("{0} {2}", 1, 2);
        FAIL() << "no exception";
    } catch (const FormatError& e) {
        // Only fragments are compared, which leaves the rest of the message free to change.
        EXPECT_NE(std::string(e.what()).find("Index (zero based)"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("index 2 with 2 argument(s)"), std::string::npos) << e.what();
    }
    // These letters exist but do not suit the argument: D and X refuse a fractional type, and R
    // refuses an integer. Z and T below are not specifiers at all.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:X}", Decimal::One), FormatError);
    EXPECT_THROW(Format("{0:R}", 5), FormatError);
    EXPECT_THROW(Format("{0:Z}", 5), FormatError);
    EXPECT_THROW(Format("{0:T}", 1.5f), FormatError);
}

}  // namespace
