/*
 * Encrypts and decrypts bytes, texts and 32-bit integers under one cached IV. A text key is first
 * brought to 32 bytes, a byte key must already have that length, and a transform carries key, IV
 * and direction together. Text and integer methods convert their value to or from bytes and leave
 * the cipher work to the byte methods or the same platform calls. Empty text returns before the
 * key is looked at, while empty plain bytes are encrypted and empty cipher bytes throw. The first
 * use of the IV freezes the save settings, so an override must come before it.
 */
#include "savegame/security/SGAesEncrypt.h"

#include <mutex>
#include <stdexcept>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/values/ValueErrors.h"
#include "savegame/security/SaveGameSettings.h"

namespace Morvane::SaveGameSystem::Security {

namespace {

// 32 bytes are the 256 bits of an AES-256 key; text keys are brought to the same count of
// characters.
constexpr std::size_t kKeyLength = 32;
// CBC needs an IV of one AES block, which is 16 bytes.
constexpr std::size_t kIvLength = 16;

// The text as UTF-16 code units would count it, each unit an ASCII byte or '?'.
// (Text keys are fixed to a length in characters, then taken as ASCII.)
std::string ToAsciiUnits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
        out += (len == 4) ? "??" : "?";  // a character beyond the BMP is two UTF-16 units
        // A sequence cut off at the end moves i past the size and ends the loop; its absent bytes
        // are never read.
        i += len;
    }
    return out;
}

// Counts bytes, so the text must already be ASCII for the length to mean characters. With length
// 32, a text of 40 is cut to its first 32 and a text of 5 gets 27 spaces.
std::string FixLength(std::string text, std::size_t length) {
    if (text.size() > length) text.resize(length);
    while (text.size() < length) text += ' ';
    return text;
}

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A view without a copy: the text must outlive the span.
ByteSpan AsBytes(std::string_view text) {
    return ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string ToText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

AesTransform MakeTransform(bool encrypt, ByteSpan key) {
    SGAesEncrypt::ValidateKeyBytes(key);
    AesTransform t;
    t.encrypt = encrypt;
    // Copied, because the text-key callers pass a temporary that is gone once their call ends.
    t.key.assign(key.begin(), key.end());
    t.iv = SGAesEncrypt::GetIV();
    return t;
}

void CheckPlain(ByteSpan) {
    // A C++ span cannot be null; empty plain bytes are a valid input (one padding block).
}

// Padding adds at least one byte, so even empty plain bytes give a whole block and no encryption
// result is ever empty.
void CheckCipher(ByteSpan cipher) {
    if (cipher.empty()) throw std::invalid_argument("CipherBytes null!");
}

}  // namespace

const Bytes& SGAesEncrypt::GetIV() {
    static std::once_flag once;
    static Bytes iv;
    // If the check below throws, the flag stays unset and the next call tries again. After a
    // success the bytes never change, so the returned reference can be read from several threads
    // without a lock.
    std::call_once(once, [] {
        const std::string& text = SaveGameSettings::Current().defaultIV;
        if (text.empty()) throw std::invalid_argument("Default IV không được để trống");
        iv = ToBytes(FixLength(ToAsciiUnits(text), kIvLength));
    });
    return iv;
}

// Keeps the original characters where GetKeyBytes puts "?", so the result is 32 UTF-16 units long
// but may be more than 32 bytes. GetKeyBytes does its own fixing and does not call this.
std::string SGAesEncrypt::ValidateAndFixKeyString(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("Key cannot null or empty");
    // Cut at 32 characters of the original text, then pad with spaces.
    std::string out;
    std::size_t units = 0;
    for (std::size_t i = 0; i < key.size() && units < kKeyLength;) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        std::size_t len = (c < 0x80) ? 1 : (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
        std::size_t charUnits = (len == 4) ? 2 : 1;
        // A character of two units is never split: after 31 ASCII characters an emoji would make
        // 33, so the loop stops and one space fills the last place.
        if (units + charUnits > kKeyLength) break;
        out.append(key.substr(i, len));
        units += charUnits;
        i += len;
    }
    for (; units < kKeyLength; ++units) out += ' ';
    return out;
}

// Byte keys are neither padded nor cut; a wrong length is an error of the caller.
void SGAesEncrypt::ValidateKeyBytes(ByteSpan key) {
    if (key.empty()) throw std::invalid_argument("Key cannot null or empty");
    if (key.size() != kKeyLength) throw std::invalid_argument("Key must have a length of 32");
}

// The result has 32 bytes for every non-empty text, so it passes ValidateKeyBytes in
// MakeTransform.
Bytes SGAesEncrypt::GetKeyBytes(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("Key cannot null or empty");
    return ToBytes(FixLength(ToAsciiUnits(key), kKeyLength));
}

AesTransform SGAesEncrypt::CreateEncryptor(std::string_view key) {
    return MakeTransform(true, GetKeyBytes(key));
}
AesTransform SGAesEncrypt::CreateEncryptor(ByteSpan key) {
    return MakeTransform(true, key);
}
AesTransform SGAesEncrypt::CreateDecryptor(std::string_view key) {
    return MakeTransform(false, GetKeyBytes(key));
}
AesTransform SGAesEncrypt::CreateDecryptor(ByteSpan key) {
    return MakeTransform(false, key);
}

// The transform's own flag decides the direction, whichever method was called, so EncryptBytes
// needs an encryptor and DecryptBytes a decryptor. Key and IV are used as they stand; their
// lengths were settled when a Create method built the transform.
Bytes SGAesEncrypt::PerformCryptography(ByteSpan data, const AesTransform& t) {
    return t.encrypt ? platform::Aes256CbcEncrypt(t.key, t.iv, data)
                     : platform::Aes256CbcDecrypt(t.key, t.iv, data);
}

Bytes SGAesEncrypt::EncryptBytes(ByteSpan plain, std::string_view key) {
    CheckPlain(plain);
    return PerformCryptography(plain, CreateEncryptor(key));
}
// Goes to the platform directly instead of through a transform, which saves copying the key and
// the IV for each call.
Bytes SGAesEncrypt::EncryptBytes(ByteSpan plain, ByteSpan key) {
    CheckPlain(plain);
    ValidateKeyBytes(key);
    return platform::Aes256CbcEncrypt(key, GetIV(), plain);
}
Bytes SGAesEncrypt::EncryptBytes(ByteSpan plain, const AesTransform& encryptor) {
    CheckPlain(plain);
    return PerformCryptography(plain, encryptor);
}

Bytes SGAesEncrypt::DecryptBytes(ByteSpan cipher, std::string_view key) {
    CheckCipher(cipher);
    return PerformCryptography(cipher, CreateDecryptor(key));
}
Bytes SGAesEncrypt::DecryptBytes(ByteSpan cipher, ByteSpan key) {
    CheckCipher(cipher);
    ValidateKeyBytes(key);
    return platform::Aes256CbcDecrypt(key, GetIV(), cipher);
}
Bytes SGAesEncrypt::DecryptBytes(ByteSpan cipher, const AesTransform& decryptor) {
    CheckCipher(cipher);
    return PerformCryptography(cipher, decryptor);
}
// The cipher must not lie inside `plain`, since the resize may move or overwrite it. If decryption
// throws, `plain` is not cut to a result and its content must not be used.
void SGAesEncrypt::DecryptBytes(ByteSpan cipher, ByteSpan key, Bytes& plain) {
    CheckCipher(cipher);
    ValidateKeyBytes(key);
    // Plain text is shorter than its cipher by the padding, so the cipher's size is always room
    // enough. A plain text of 20 bytes has a cipher of 32: the buffer grows to 32 and is then cut
    // to the returned 20.
    if (plain.size() < cipher.size()) plain.resize(cipher.size());
    plain.resize(platform::Aes256CbcDecrypt(key, GetIV(), cipher, plain));
}

namespace {

// Turns the decoder's empty result into an exception, so bad Base64 is told apart from a failed
// decryption.
Bytes DecodeBase64(std::string_view text) {
    auto bytes = platform::Base64Decode(text);
    if (!bytes)
        throw platform::FormatError(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
            "padding "
            "characters, or an illegal character among the padding characters.");
    return *bytes;
}

}  // namespace

std::string SGAesEncrypt::EncryptString(std::string_view plain, std::string_view key) {
    if (plain.empty()) return std::string();
    return platform::Base64Encode(EncryptBytes(AsBytes(plain), key));
}
std::string SGAesEncrypt::EncryptString(std::string_view plain, ByteSpan key) {
    if (plain.empty()) return std::string();
    return platform::Base64Encode(EncryptBytes(AsBytes(plain), key));
}
std::string SGAesEncrypt::EncryptString(std::string_view plain, const AesTransform& encryptor) {
    if (plain.empty()) return std::string();
    return platform::Base64Encode(EncryptBytes(AsBytes(plain), encryptor));
}

std::string SGAesEncrypt::DecryptString(std::string_view cipher, std::string_view key) {
    if (cipher.empty()) return std::string();
    return ToText(DecryptBytes(DecodeBase64(cipher), key));
}
std::string SGAesEncrypt::DecryptString(std::string_view cipher, ByteSpan key) {
    if (cipher.empty()) return std::string();
    return ToText(DecryptBytes(DecodeBase64(cipher), key));
}
std::string SGAesEncrypt::DecryptString(std::string_view cipher, const AesTransform& decryptor) {
    if (cipher.empty()) return std::string();
    return ToText(DecryptBytes(DecodeBase64(cipher), decryptor));
}

// Zero bytes stand for the empty text here and in DecryptBytesToString; DecryptBytes would throw
// on them.
Bytes SGAesEncrypt::EncryptStringToBytes(std::string_view plain, std::string_view key) {
    if (plain.empty()) return Bytes();
    return EncryptBytes(AsBytes(plain), key);
}
Bytes SGAesEncrypt::EncryptStringToBytes(std::string_view plain, ByteSpan key) {
    if (plain.empty()) return Bytes();
    return EncryptBytes(AsBytes(plain), key);
}
Bytes SGAesEncrypt::EncryptStringToBytes(std::string_view plain, const AesTransform& encryptor) {
    if (plain.empty()) return Bytes();
    return EncryptBytes(AsBytes(plain), encryptor);
}

std::string SGAesEncrypt::DecryptBytesToString(ByteSpan cipher, std::string_view key) {
    if (cipher.empty()) return std::string();
    return ToText(DecryptBytes(cipher, key));
}
std::string SGAesEncrypt::DecryptBytesToString(ByteSpan cipher, ByteSpan key) {
    if (cipher.empty()) return std::string();
    ValidateKeyBytes(key);
    // Straight into the text: no byte vector between the cipher and the result.
    std::string text(cipher.size(), '\0');
    const std::span<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    // The returned size drops the padding: "hello" comes from a 16-byte cipher, and the text
    // shrinks from 16 to 5.
    text.resize(platform::Aes256CbcDecrypt(key, GetIV(), cipher, out));
    return text;
}
std::string SGAesEncrypt::DecryptBytesToString(ByteSpan cipher, const AesTransform& decryptor) {
    if (cipher.empty()) return std::string();
    return ToText(DecryptBytes(cipher, decryptor));
}

namespace {

Bytes IntBytes(std::int32_t value) {
    // Shifting the unsigned value gives the same byte order on every machine, for negative values
    // too: -2 is 0xFFFFFFFE and becomes FE FF FF FF.
    auto u = static_cast<std::uint32_t>(value);
    return Bytes{static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                 static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

std::int32_t BytesInt(const Bytes& b) {
    // A cipher made from a shorter text can decrypt without error, so the length is checked before
    // the four bytes are read.
    if (b.size() < 4) throw std::invalid_argument("Decrypted value is shorter than 4 bytes");
    std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(u);
}

}  // namespace

// Four bytes and twelve of padding make one block, so the result is 16 bytes for any value.
Bytes SGAesEncrypt::EncryptInt(std::int32_t value, std::string_view key) {
    return EncryptBytes(IntBytes(value), key);
}
Bytes SGAesEncrypt::EncryptInt(std::int32_t value, ByteSpan key) {
    return EncryptBytes(IntBytes(value), key);
}
std::int32_t SGAesEncrypt::DecryptInt(ByteSpan cipher, std::string_view key) {
    return BytesInt(DecryptBytes(cipher, key));
}
std::int32_t SGAesEncrypt::DecryptInt(ByteSpan cipher, ByteSpan key) {
    return BytesInt(DecryptBytes(cipher, key));
}

}  // namespace Morvane::SaveGameSystem::Security
