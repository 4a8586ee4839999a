/*
 * Checks Base64 encoding against fixture rows, then the exact limits of what decoding accepts,
 * then round trips. Decoding returns an optional, so refused text (nullopt) stays distinct from
 * text that decodes to no bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/Base64.h"
#include "tests/platform/crypto/FixtureFile.h"

namespace platform {
namespace {

using cryptotest::FromHex;
using cryptotest::ReadFixture;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, MatchesOpenSslCommandLineVectors) {
    const auto rows = ReadFixture("base64-vectors.txt");
    ASSERT_EQ(rows.size(), 12u);
    for (const auto& row : rows) {
        const auto bytes = FromHex(row[0]);
        // "-" stands for the empty text in the fixture, as it does for FromHex in the first
        // column.
        const std::string text = row[1] == "-" ? "" : row[1];
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
    EXPECT_EQ(Base64Encode(std::string_view("foobar")), "Zm9vYmFy");
}

TEST(Base64Test, DecodingIsStrictButSkipsWhiteSpace) {
    struct Case {
        std::string text;
        std::optional<std::string> bytes;
    };
    const std::optional<std::string> refused;
    // In "Zg==" the letter g is 32 (100000), whose low four bits are unused and zero; h is 33
    // (100001), so "Zh==" is refused. In the same way 9 is 61 and leaves a set bit in "Zm9=". The
    // text with a NUL passes its length of 4, as a plain literal would end at the NUL.
    const Case cases[] = {
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"", ""},
        {" \t\r\n", ""},
        {" Zg==\n", "f"},
        {"Z g = =", "f"},
        {"Zm9v\r\nYmFy", "foobar"},
        {"Zm9vYmFy\n", "foobar"},
        {"Zg", refused},     // padding missing
        {"Zg=", refused},    // padding short
        {"Zg===", refused},  // padding long
        {"Z", refused},
        {"Zm9vY", refused},  // not whole groups
        {"Z===", refused},   // three pads
        {"====", refused},
        {"=Zg=", refused},      // pad first
        {"Zg==Zg==", refused},  // data after padding
        {"Zg==\n=", refused},
        {"Zh==", refused},  // bits that no byte uses must be zero
        {"Zm9=", refused},
        {"Zm9v!", refused},   // not in the alphabet
        {"Zm-_", refused},    // URL-safe alphabet
        {"Zg==\v", refused},  // vertical tab is not skipped
        {std::string("Zg\0=", 4), refused},
        {"Z\xc3\xa9=", refused},
    };
    for (const Case& c : cases) {
        const auto decoded = Base64Decode(c.text);
        if (c.bytes) {
            EXPECT_EQ(decoded, Bytes(*c.bytes)) << "'" << c.text << "'";
        } else {
            EXPECT_EQ(decoded, std::nullopt) << "'" << c.text << "'";
        }
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAndLength) {
    std::vector<std::uint8_t> bytes;
    // Round n tests n bytes, so the lengths run from 0 to 299 through every remainder modulo 3.
    // From 256 bytes on, the data holds every byte value.
    for (int n = 0; n < 300; ++n) {
        ASSERT_EQ(Base64Decode(Base64Encode(bytes)), bytes) << n;
        bytes.push_back(static_cast<std::uint8_t>(255 - n));
    }
}

}  // namespace
}  // namespace platform
