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

// The cipher text's length for a plain text of `plainSize` bytes: the next
// multiple of 16 above it (a full padding block when it is one already).
constexpr std::size_t Aes256CbcCipherSize(std::size_t plainSize) noexcept {
    return (plainSize / AesBlockSize + 1) * AesBlockSize;
}

// Into the caller's buffer, which is reused across calls and never filled
// first: `out` needs Aes256CbcCipherSize(plain.size()) bytes for encryption and
// cipher.size() bytes for decryption (the plain text is always shorter); the
// result is the number of bytes written. Errors as the forms below, and a
// buffer too small throws CryptoError before anything is written. `out` may
// not overlap the input.
std::size_t Aes256CbcEncrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> iv16,
                             std::span<const std::uint8_t> plain, std::span<std::uint8_t> out);
std::size_t Aes256CbcDecrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> iv16,
                             std::span<const std::uint8_t> cipher, std::span<std::uint8_t> out);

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
