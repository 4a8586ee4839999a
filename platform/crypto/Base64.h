#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding):
// encoding by OpenSSL, strict decoding of our own.
// Thread-safe (no state).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Strict decoding. Space, tab, carriage return and line feed are skipped
// wherever they stand (so wrapped or indented text decodes); after them the text must be whole groups of four
// characters of the alphabet, with one or two '=' only at the very end, and the unused low bits before the
// padding must be zero (so every accepted text is the encoding of its result). Anything else gives nullopt.
// An empty (or white-space-only) text gives zero bytes.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform
