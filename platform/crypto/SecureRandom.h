#pragma once
// Cryptographically secure random values from OpenSSL's RAND_bytes.
// Thread-safe. A failure of the generator throws CryptoError.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::SecureRandom {

std::vector<std::uint8_t> Bytes(std::size_t count);
void Fill(std::span<std::uint8_t> out);
// Uniform in [0, n), without modulo bias (rejection sampling). n must be at
// least 1 (std::invalid_argument otherwise).
std::uint64_t UniformIndex(std::uint64_t n);
// `count` characters, each drawn independently and uniformly from the bytes
// of `alphabet` (a byte listed twice is twice as likely). An empty alphabet
// with a positive count throws std::invalid_argument.
std::string Choose(std::string_view alphabet, std::size_t count);

}  // namespace platform::SecureRandom
