// The decimal conversions and products and DateTime::AddDays against a table
// computed by tools/gen-value-cases with Python's decimal, fractions and
// datetime modules: random and edge cases, compared as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/values/DateTime.h"
#include "platform/values/Decimal.h"
#include "tests/support/SourceDir.h"

using platform::DateTime;
using platform::Decimal;

namespace {

// Turns both overflow exceptions into the word "overflow", so a table row can expect a failure as
// plain text. Other exceptions pass through and fail the test.
template <class F>
std::string Outcome(F&& f) {
    try {
        return f();
    } catch (const platform::OverflowError&) {
        return "overflow";
    } catch (const std::out_of_range&) {
        return "overflow";
    }
}

// Runs every case of the given kinds; `run` gives the result's text for the
// fields after the kind and names the expected text (and its allowed other).
template <class Run>
void CheckCases(std::initializer_list<std::string_view> kinds, Run run) {
    std::ifstream in(test::SourceDir() / "tests/platform/values/data/value-cases.txt");
    // A fatal assertion returns only from the function it is in, which must return void; hence the
    // results are checked here and not returned.
    ASSERT_TRUE(in) << "the reference table is missing";
    std::string line;
    int cases = 0, failures = 0;
    // Stops after 20 failures, so one broad error does not flood the log with the whole table.
    while (std::getline(in, line) && failures < 20) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        std::string expected, other;
        // The callbacks read the expected text before they calculate, so it is already set when
        // the calculation throws.
        const std::string actual = Outcome([&] { return run(kind, fields, expected, other); });
        ++cases;
        if (actual != expected && (other.empty() || actual != other)) {
            ++failures;
            ADD_FAILURE() << line << "\n  gave " << actual;
        }
    }
    // Without this, a renamed kind or an empty table would pass with nothing compared.
    EXPECT_GT(cases, 0) << "the reference table holds no such case";
}

TEST(ValueReferenceTest, ConversionsFromBinaryGiveTheReferenceText) {
    CheckCases({"float", "double"}, [](const std::string& kind, std::istream& fields, std::string& expected,
                                       std::string& other) {
        std::string bits;
        // The last field is optional: on a row without it the read fails and `other` stays empty,
        // which allows only the expected text.
        fields >> bits >> expected >> other;
        // The table holds the bits in hexadecimal, so no text parsing can round the input:
        // 3f800000 is exactly 1.0f.
        if (kind == "float")
            return Decimal::FromFloat(
                       std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(bits, nullptr, 16))))
                .ToString();
        return Decimal::FromDouble(
                   std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(bits, nullptr, 16))))
            .ToString();
    });
}

TEST(ValueReferenceTest, ProductsGiveTheReferenceText) {
    CheckCases({"mul"}, [](const std::string&, std::istream& fields, std::string& expected, std::string&) {
        std::string a, b;
        fields >> a >> b >> expected;
        return (Decimal::Parse(a) * Decimal::Parse(b)).ToString();
    });
}

TEST(ValueReferenceTest, AddDaysRoundsTheExactProductToAMillisecond) {
    CheckCases({"days"}, [](const std::string&, std::istream& fields, std::string& expected, std::string&) {
        std::string ticks, bits;
        fields >> ticks >> bits;
        // The expected date and time contain a space, so the rest of the line is read instead of
        // one field.
        std::getline(fields >> std::ws, expected);
        const double days = std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(bits, nullptr, 16)));
        // Seven fraction digits also show an error smaller than the millisecond.
        return DateTime(std::stoll(ticks)).AddDays(days).ToString("yyyy-MM-dd HH:mm:ss.fffffff");
    });
}

}  // namespace
