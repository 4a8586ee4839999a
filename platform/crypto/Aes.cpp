#include "platform/crypto/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace platform {
namespace {

// Fetched once: an implicit fetch in every init is a large part of the cost of
// a small message.
const EVP_CIPHER* Cipher() {
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    if (cipher == nullptr) throw CryptoError("AES-256-CBC is not available from OpenSSL");
    return cipher;
}

struct ThreadContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~ThreadContext() { EVP_CIPHER_CTX_free(ctx); }
};

EVP_CIPHER_CTX* Context() {
    thread_local ThreadContext holder;
    if (holder.ctx == nullptr) throw CryptoError("Could not allocate an OpenSSL cipher context");
    return holder.ctx;
}

// The reason of OpenSSL's latest error on this thread, and the queue emptied
// so that it cannot be mistaken for a later call's error.
[[noreturn]] void ThrowOpenSslError(const char* fallback) {
    const unsigned long code = ERR_peek_last_error();
    const char* reason = code != 0 ? ERR_reason_error_string(code) : nullptr;
    std::string text = reason != nullptr ? reason : fallback;
    ERR_clear_error();
    throw CryptoError(text);
}

void CheckSizes(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (key.size() != Aes256KeySize)
        throw CryptoError("AES-256 key must be 32 bytes, not " + std::to_string(key.size()));
    if (iv.size() != AesBlockSize)
        throw CryptoError("AES-CBC IV must be 16 bytes, not " + std::to_string(iv.size()));
}

std::vector<std::uint8_t> Run(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                              std::span<const std::uint8_t> input, bool encrypt) {
    CheckSizes(key, iv);
    EVP_CIPHER_CTX* ctx = Context();
    if (EVP_CipherInit_ex2(ctx, Cipher(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        ThrowOpenSslError("AES initialisation failed");
    // Update writes at most the input plus one block; Final at most one block.
    std::vector<std::uint8_t> out(input.size() + AesBlockSize);
    std::size_t written = 0;
    std::size_t offset = 0;
    while (offset < input.size()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(input.size() - offset, INT_MAX / 2));
        int n = 0;
        if (EVP_CipherUpdate(ctx, out.data() + written, &n, input.data() + offset, chunk) != 1)
            ThrowOpenSslError(encrypt ? "AES encryption failed" : "AES decryption failed");
        written += static_cast<std::size_t>(n);
        offset += static_cast<std::size_t>(chunk);
    }
    int n = 0;
    if (EVP_CipherFinal_ex(ctx, out.data() + written, &n) != 1)
        ThrowOpenSslError(encrypt ? "AES encryption failed" : "AES decryption failed");
    written += static_cast<std::size_t>(n);
    out.resize(written);
    return out;
}

}  // namespace

std::vector<std::uint8_t> Aes256CbcEncrypt(std::span<const std::uint8_t> key32,
                                           std::span<const std::uint8_t> iv16,
                                           std::span<const std::uint8_t> plain) {
    return Run(key32, iv16, plain, true);
}

std::vector<std::uint8_t> Aes256CbcDecrypt(std::span<const std::uint8_t> key32,
                                           std::span<const std::uint8_t> iv16,
                                           std::span<const std::uint8_t> cipher) {
    return Run(key32, iv16, cipher, false);
}

}  // namespace platform
