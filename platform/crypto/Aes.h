#pragma once
// AES-256 in CBC mode with PKCS#7 padding, through OpenSSL's EVP interface.
// Every call is independent (its own key schedule and IV) and thread-safe;
// each thread reuses one cipher context internally to save its allocation.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

inline constexpr std::size_t Aes256KeySize = 32;
inline constexpr std::size_t AesBlockSize = 16;

// Cipher text of `plain` (a multiple of 16 bytes, at least 16: a full padding
// block follows a plain text whose length is a multiple of 16). Throws
// CryptoError for a key that is not 32 bytes or an IV that is not 16.
std::vector<std::uint8_t> Aes256CbcEncrypt(std::span<const std::uint8_t> key32,
                                           std::span<const std::uint8_t> iv16,
                                           std::span<const std::uint8_t> plain);
// Plain text of `cipher`. Throws CryptoError for a bad key or IV length, and
// with OpenSSL's reason for undecryptable input: "bad decrypt" when the
// padding is wrong (a wrong key or damaged bytes, detected with probability
// about 255/256), "wrong final block length" when the length is not a
// positive multiple of 16.
std::vector<std::uint8_t> Aes256CbcDecrypt(std::span<const std::uint8_t> key32,
                                           std::span<const std::uint8_t> iv16,
                                           std::span<const std::uint8_t> cipher);

}  // namespace platform
