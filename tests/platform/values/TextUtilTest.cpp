#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/values/TextUtil.h"

namespace {

using namespace platform;

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(TextUtilTest, TrimRemovesAsciiAndUnicodeWhiteSpace) {
    const TextCase cases[] = {
        {"  abc  ", "abc"},
        {"\t\r\n x \v\f", "x"},
        {"\xC2\xA0x\xE3\x80\x80", "x"},  // U+00A0, U+3000
        {"\xE2\x80\x83"
         "a b\xE2\x80\xA9",
         "a b"},                         // U+2003, U+2029; inner space stays
        {"\xC2\x85y\xE1\x9A\x80", "y"},  // U+0085, U+1680
        {"", ""},
        {" \t ", ""},
        {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},  // U+200B is not white space
        {"\xFFx \xFF", "\xFFx \xFF"},        // invalid bytes are kept
        {" \xE2\x80", "\xE2\x80"},           // a truncated sequence is not white space
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Trim(c.input), c.expected);
    }
}

TEST(TextUtilTest, IsNullOrWhiteSpace) {
    for (const char* text : {"", " ", "\t\n", "\xE3\x80\x80", "\xC2\xA0 "})
        EXPECT_TRUE(IsNullOrWhiteSpace(text)) << text;
    for (const char* text : {"a", " a ", "\xFF", "\xE2\x80\x8B"})
        EXPECT_FALSE(IsNullOrWhiteSpace(text)) << text;
}

TEST(TextUtilTest, ToLowerInvariantMapsLettersOfManyScripts) {
    const TextCase cases[] = {
        {"ABC xyz 09_", "abc xyz 09_"},
        {"\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C", "\xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC"},  // ÀÉÎÕÜ
        {"\xC4\x9E\xC5\x9E\xC4\xB0I", "\xC4\x9F\xC5\x9F\xC4\xB0i"},  // ĞŞİI -> ğşİi (U+0130 stays)
        {"\xCE\x91\xCE\x92\xCE\x93\xCE\xA3", "\xCE\xB1\xCE\xB2\xCE\xB3\xCF\x83"},    // ΑΒΓΣ -> αβγσ
        {"\xD0\x9F\xD0\xA0\xD0\x98 \xD0\x81", "\xD0\xBF\xD1\x80\xD0\xB8 \xD1\x91"},  // ПРИ Ё -> при ё
        {"\xE1\xBA\xA0\xE1\xBA\xA2\xE1\xBA\xA4 \xC4\x90\xC6\xAF\xC6\xA0",
         "\xE1\xBA\xA1\xE1\xBA\xA3\xE1\xBA\xA5 \xC4\x91\xC6\xB0\xC6\xA1"},  // ẠẢẤ ĐƯƠ -> ạảấ đươ
        {"Stra\xC3\x9F"
         "E",
         "stra\xC3\x9F"
         "e"},                                     // ß has no simple upper/lower change
        {"\xE1\xBA\x9E", "\xC3\x9F"},              // ẞ -> ß
        {"\xC7\x85", "\xC7\x86"},                  // title-case Dž -> dž
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},  // Deseret, outside the BMP
        {"A\xFF"
         "B",
         "a\xFF"
         "b"},  // invalid bytes pass unchanged
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ToLowerInvariant(c.input), c.expected);
    }
    EXPECT_EQ(ToLowerInvariant(U'\u0178'), U'\u00FF');  // Ÿ -> ÿ
    EXPECT_EQ(ToLowerInvariant(U'\u0131'), U'\u0131');  // dotless ı is already lower case
}

TEST(TextUtilTest, ToUpperInvariantIsTheInverseMapping) {
    const std::pair<char32_t, char32_t> cases[] = {
        {U'a', U'A'},
        {U'Z', U'Z'},
        {U'1', U'1'},
        {U'\u00E9', U'\u00C9'},          // é -> É
        {U'\u1EC7', U'\u1EC6'},          // ệ -> Ệ
        {U'\u0111', U'\u0110'},          // đ -> Đ
        {U'\u00FF', U'\u0178'},          // ÿ -> Ÿ
        {U'\u03C9', U'\u03A9'},          // ω -> Greek Ω, not the ohm sign
        {U'\u01C6', U'\u01C4'},          // dž -> DŽ, not the title case
        {U'\u00DF', U'\u00DF'},          // ß stays
        {U'\U00010428', U'\U00010400'},  // Deseret, outside the BMP
    };
    for (const auto& [lower, upper] : cases)
        EXPECT_EQ(ToUpperInvariant(lower), upper) << static_cast<std::uint32_t>(lower);
}

TEST(TextUtilTest, Utf8DecodeReplacesEachInvalidSubsequence) {
    struct Case {
        const char* input;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
        {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xE2\x82", U"\uFFFD"},                            // truncated: one replacement
        {"\xE2\x82"
         "A",
         U"\uFFFD"
         "A"},
        {"\xF5\x80", U"\uFFFD\uFFFD"},
        {"", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Utf8Decode(c.input), c.expected);
    }
}

TEST(TextUtilTest, Utf8EncodeRoundTripsAndReplacesNonCharacters) {
    const std::u32string text = U"a\u00E9\u20AC\U0001F600\U0010FFFF";
    EXPECT_EQ(Utf8Decode(Utf8Encode(text)), text);
    EXPECT_EQ(Utf8Encode(U"a\u00E9"), "a\xC3\xA9");
    const std::u32string bad = {0xD800, 0x110000};
    EXPECT_EQ(Utf8Encode(bad), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextUtilTest, ToAsciiBytesTurnsEachNonAsciiCharacterIntoOneQuestionMark) {
    const auto bytes = [](const char* s) {
        return std::vector<std::uint8_t>(s, s + std::char_traits<char>::length(s));
    };
    EXPECT_EQ(ToAsciiBytes("abc 123"), bytes("abc 123"));
    EXPECT_EQ(ToAsciiBytes("a\xC3\xA9\xF0\x9F\x98\x80"
                           "b"),
              bytes("a??b"));
    EXPECT_EQ(ToAsciiBytes("\xFF\xE2\x82"), bytes("??"));
}

TEST(TextUtilTest, UriEscapeDataStringKeepsOnlyUnreservedCharacters) {
    const TextCase cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"&+#/?=:@", "%26%2B%23%2F%3F%3D%3A%40"},
        {"!*'()", "%21%2A%27%28%29"},
        {"\xC3\xBC", "%C3%BC"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {"100%", "100%25"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(UriEscapeDataString(c.input), c.expected);
    }
}

}  // namespace
