#include "platform/crypto/SecureRandom.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

#include "platform/crypto/CryptoError.h"

namespace platform::SecureRandom {

void Fill(std::span<std::uint8_t> out) {
    std::size_t offset = 0;
    while (offset < out.size()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(out.size() - offset, INT_MAX / 2));
        if (RAND_bytes(out.data() + offset, chunk) != 1) {
            ERR_clear_error();
            throw CryptoError("The secure random generator failed");
        }
        offset += static_cast<std::size_t>(chunk);
    }
}

std::vector<std::uint8_t> Bytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    Fill(out);
    return out;
}

std::uint64_t UniformIndex(std::uint64_t n) {
    if (n == 0) throw std::invalid_argument("UniformIndex needs a positive bound");
    // Values below `threshold` would make the low residues more likely: 2^64 mod n of them.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        std::uint64_t r = 0;
        Fill(std::span(reinterpret_cast<std::uint8_t*>(&r), sizeof r));
        if (r >= threshold) return r % n;
    }
}

std::string Choose(std::string_view alphabet, std::size_t count) {
    std::string out;
    if (count == 0) return out;
    if (alphabet.empty()) throw std::invalid_argument("Choose needs a non-empty alphabet");
    out.reserve(count);
    if (alphabet.size() > 256) {
        for (std::size_t i = 0; i < count; ++i) out.push_back(alphabet[UniformIndex(alphabet.size())]);
        return out;
    }
    // One random byte per character; bytes at or above the largest multiple of
    // the alphabet size are rejected so that every character is equally likely.
    const unsigned n = static_cast<unsigned>(alphabet.size());
    const unsigned limit = 256 - 256 % n;
    std::uint8_t buffer[128];
    while (out.size() < count) {
        Fill(buffer);
        for (const std::uint8_t b : buffer) {
            if (b >= limit) continue;
            out.push_back(alphabet[b % n]);
            if (out.size() == count) break;
        }
    }
    return out;
}

}  // namespace platform::SecureRandom
