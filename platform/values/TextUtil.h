#pragma once
// Culture-invariant text helpers on UTF-8 strings: trimming, invariant casing,
// UTF-8 and ASCII encoding, and percent-escaping of URI data. All functions are
// pure and thread-safe.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Unicode white space set: U+0009-U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool IsWhiteSpace(char32_t codePoint) noexcept;

// Removes leading and trailing white space (IsWhiteSpace), ASCII or encoded in
// UTF-8. Invalid UTF-8 bytes are not white space and stay.
std::string Trim(std::string_view text);

// True when the text is empty or holds only white space.
bool IsNullOrWhiteSpace(std::string_view text) noexcept;

// The invariant simple lower-case mapping of one code point (U+0130, capital I
// with dot, stays: it has no one-to-one invariant lower case).
char32_t ToLowerInvariant(char32_t codePoint) noexcept;
// Lower-cases every code point of UTF-8 text; invalid bytes pass unchanged.
std::string ToLowerInvariant(std::string_view text);
// The invariant simple upper-case mapping of one code point: the inverse of
// ToLowerInvariant's mapping (a code point no letter lowers to stays).
char32_t ToUpperInvariant(char32_t codePoint) noexcept;

// UTF-8 to code points; each maximal invalid subsequence becomes one U+FFFD.
std::u32string Utf8Decode(std::string_view text);
// Code points to UTF-8; surrogates and values above U+10FFFF become U+FFFD.
std::string Utf8Encode(std::u32string_view codePoints);

// The text's ASCII bytes: ASCII characters as they are,
// every other code point (and every invalid UTF-8 sequence) as one '?'.
std::vector<std::uint8_t> ToAsciiBytes(std::string_view utf8);

// RFC 3986 percent-encoding of data: the unreserved characters A-Z a-z 0-9
// - . _ ~ stay, every other byte of the UTF-8 text becomes %XX (upper-case hex).
std::string UriEscapeDataString(std::string_view text);

}  // namespace platform
