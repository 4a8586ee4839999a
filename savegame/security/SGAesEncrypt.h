#pragma once
// The AES routines of the save files: AES-256, CBC, PKCS#7, one fixed IV (a
// setting). Keys come as text (padded with spaces or cut to 32 characters,
// taken as ASCII with "?" for anything else), as exactly 32 bytes, or as a
// ready transform. Misuse throws std::invalid_argument with the message of the
// check; undecryptable input throws platform::CryptoError. Every call makes its
// own cipher; only the IV bytes are cached. Thread-safe.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::SaveGameSystem::Security {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// A key, the IV and a direction, ready to push data through.
struct AesTransform {
    bool encrypt = true;
    Bytes key;
    Bytes iv;
};

class SGAesEncrypt {
public:
    // The IV bytes, computed once from the setting (padded or cut to 16).
    static const Bytes& GetIV();
    static std::string ValidateAndFixKeyString(std::string_view key);
    static void ValidateKeyBytes(ByteSpan key);
    static Bytes GetKeyBytes(std::string_view key);

    static AesTransform CreateEncryptor(std::string_view key);
    static AesTransform CreateEncryptor(ByteSpan key);
    static AesTransform CreateDecryptor(std::string_view key);
    static AesTransform CreateDecryptor(ByteSpan key);
    static Bytes PerformCryptography(ByteSpan data, const AesTransform& transform);

    static Bytes EncryptBytes(ByteSpan plain, std::string_view key);
    static Bytes EncryptBytes(ByteSpan plain, ByteSpan key);
    static Bytes EncryptBytes(ByteSpan plain, const AesTransform& encryptor);
    // Zero bytes throw "CipherBytes null!".
    static Bytes DecryptBytes(ByteSpan cipher, std::string_view key);
    static Bytes DecryptBytes(ByteSpan cipher, ByteSpan key);
    static Bytes DecryptBytes(ByteSpan cipher, const AesTransform& decryptor);
    // As DecryptBytes, into the caller's buffer: `plain` is resized to the plain
    // text and keeps its capacity, so a buffer reused across records is neither
    // reallocated nor filled first.
    static void DecryptBytes(ByteSpan cipher, ByteSpan key, Bytes& plain);

    // Base64 of the cipher bytes of the UTF-8 text; the empty text is returned unchanged.
    static std::string EncryptString(std::string_view plain, std::string_view key);
    static std::string EncryptString(std::string_view plain, ByteSpan key);
    static std::string EncryptString(std::string_view plain, const AesTransform& encryptor);
    // Text of the decrypted Base64; the empty text is returned unchanged; bad
    // Base64 throws platform::FormatError.
    static std::string DecryptString(std::string_view cipher, std::string_view key);
    static std::string DecryptString(std::string_view cipher, ByteSpan key);
    static std::string DecryptString(std::string_view cipher, const AesTransform& decryptor);

    // Zero bytes for the empty text, else the cipher bytes of the text.
    static Bytes EncryptStringToBytes(std::string_view plain, std::string_view key);
    static Bytes EncryptStringToBytes(std::string_view plain, ByteSpan key);
    static Bytes EncryptStringToBytes(std::string_view plain, const AesTransform& encryptor);
    // The empty text for zero bytes, else the decrypted text.
    static std::string DecryptBytesToString(ByteSpan cipher, std::string_view key);
    static std::string DecryptBytesToString(ByteSpan cipher, ByteSpan key);
    static std::string DecryptBytesToString(ByteSpan cipher, const AesTransform& decryptor);

    // The 4 little-endian bytes of the value, encrypted / decrypted.
    static Bytes EncryptInt(std::int32_t value, std::string_view key);
    static Bytes EncryptInt(std::int32_t value, ByteSpan key);
    static std::int32_t DecryptInt(ByteSpan cipher, std::string_view key);
    static std::int32_t DecryptInt(ByteSpan cipher, ByteSpan key);
};

}  // namespace Morvane::SaveGameSystem::Security
