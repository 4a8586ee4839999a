#include "platform/crypto/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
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

// Each thread reuses one context. The pointer and flag are trivially
// destructible, so they stay usable after the thread's destructors have run
// (exit handlers may still save): from then on every call gets its own context.
thread_local EVP_CIPHER_CTX* t_context = nullptr;
thread_local bool t_released = false;

struct ContextReleaser {
    ~ContextReleaser() {
        EVP_CIPHER_CTX_free(t_context);
        t_context = nullptr;
        t_released = true;
    }
};

class ContextLease {
public:
    ContextLease() {
        if (t_released) {
            m_owned = EVP_CIPHER_CTX_new();
            m_ctx = m_owned;
        } else {
            if (t_context == nullptr) {
                t_context = EVP_CIPHER_CTX_new();
                static thread_local ContextReleaser releaser;
            }
            m_ctx = t_context;
        }
        if (m_ctx == nullptr) throw CryptoError("Could not allocate an OpenSSL cipher context");
    }
    ~ContextLease() { EVP_CIPHER_CTX_free(m_owned); }
    ContextLease(const ContextLease&) = delete;
    ContextLease& operator=(const ContextLease&) = delete;
    EVP_CIPHER_CTX* get() const { return m_ctx; }

private:
    EVP_CIPHER_CTX* m_ctx = nullptr;
    EVP_CIPHER_CTX* m_owned = nullptr;
};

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

// Input goes to OpenSSL in whole blocks of at most this many bytes (an int
// counts them), so no partial block is ever held between updates and the
// output never runs ahead of the input.
constexpr std::size_t kMaxChunk = (INT_MAX / 2) & ~(AesBlockSize - 1);

std::size_t Run(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                std::span<const std::uint8_t> input, std::span<std::uint8_t> out, bool encrypt) {
    CheckSizes(key, iv);
    // Encryption writes the input and its padding; decryption holds back the
    // last block until Final, which writes at most 15 bytes of it, so the plain
    // text never needs more room than the cipher text.
    const std::size_t needed = encrypt ? Aes256CbcCipherSize(input.size()) : input.size();
    if (out.size() < needed)
        throw CryptoError("AES output buffer holds " + std::to_string(out.size()) + " bytes, needs " +
                          std::to_string(needed));
    ContextLease lease;
    EVP_CIPHER_CTX* ctx = lease.get();
    if (EVP_CipherInit_ex2(ctx, Cipher(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        ThrowOpenSslError("AES initialisation failed");
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < input.size();) {
        const std::size_t chunk = std::min(input.size() - offset, kMaxChunk);
        int n = 0;
        if (EVP_CipherUpdate(ctx, out.data() + written, &n, input.data() + offset, static_cast<int>(chunk)) !=
            1)
            ThrowOpenSslError(encrypt ? "AES encryption failed" : "AES decryption failed");
        written += static_cast<std::size_t>(n);
        offset += chunk;
    }
    int n = 0;
    if (EVP_CipherFinal_ex(ctx, out.data() + written, &n) != 1)
        ThrowOpenSslError(encrypt ? "AES encryption failed" : "AES decryption failed");
    return written + static_cast<std::size_t>(n);
}

std::vector<std::uint8_t> RunToVector(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> input, bool encrypt) {
    std::vector<std::uint8_t> out(encrypt ? Aes256CbcCipherSize(input.size()) : input.size());
    out.resize(Run(key, iv, input, out, encrypt));
    return out;
}

}  // namespace

std::size_t Aes256CbcEncrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> iv16,
                             std::span<const std::uint8_t> plain, std::span<std::uint8_t> out) {
    return Run(key32, iv16, plain, out, true);
}

std::size_t Aes256CbcDecrypt(std::span<const std::uint8_t> key32, std::span<const std::uint8_t> iv16,
                             std::span<const std::uint8_t> cipher, std::span<std::uint8_t> out) {
    return Run(key32, iv16, cipher, out, false);
}

std::vector<std::uint8_t> Aes256CbcEncrypt(std::span<const std::uint8_t> key32,
                                           std::span<const std::uint8_t> iv16,
                                           std::span<const std::uint8_t> plain) {
    return RunToVector(key32, iv16, plain, true);
}

std::vector<std::uint8_t> Aes256CbcDecrypt(std::span<const std::uint8_t> key32,
                                           std::span<const std::uint8_t> iv16,
                                           std::span<const std::uint8_t> cipher) {
    return RunToVector(key32, iv16, cipher, false);
}

}  // namespace platform
