/*
 * Checks AES-256-CBC encryption and decryption against fixture rows of hex fields, then against
 * each other by round trips. The fixture rows pin exact output and exact error text, while
 * generated texts cover the lengths around the 16-byte block. Two call forms are compared: one
 * returns a vector, the other writes into a caller's buffer and returns the number of bytes that
 * count. Bad lengths, bad padding and short buffers must all surface as CryptoError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/Aes.h"
#include "platform/crypto/CryptoError.h"
#include "tests/platform/crypto/FixtureFile.h"

namespace platform {
namespace {

using cryptotest::FromHex;
using cryptotest::ReadFixture;

TEST(AesTest, MatchesOpenSslCommandLineVectors) {
    const auto rows = ReadFixture("aes-vectors.txt");
    ASSERT_EQ(rows.size(), 7u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        ASSERT_EQ(row.size(), 5u);
        // The columns are a label, key, IV, plain text and cipher text. FromHex reads "-" as no
        // bytes, since a row split at white space cannot hold an empty field.
        const auto key = FromHex(row[1]), iv = FromHex(row[2]), plain = FromHex(row[3]),
                   cipher = FromHex(row[4]);
        EXPECT_EQ(Aes256CbcEncrypt(key, iv, plain), cipher);
        EXPECT_EQ(Aes256CbcDecrypt(key, iv, cipher), plain);
        // A 16-byte text gives (16 / 16 + 1) * 16 = 32 bytes, and an empty one gives 16.
        EXPECT_EQ(cipher.size(), (plain.size() / 16 + 1) * 16);  // PKCS#7 always adds 1..16 bytes
    }
}

TEST(AesTest, UndecryptableInputThrowsOpenSslsReason) {
    const auto rows = ReadFixture("aes-failures.txt");
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        std::string reason;
        // ReadFixture has split the reason at its spaces, so the fields from index 4 on are joined
        // again with single spaces.
        for (std::size_t i = 4; i < row.size(); ++i) reason += (i > 4 ? " " : "") + row[i];
        try {
            Aes256CbcDecrypt(FromHex(row[1]), FromHex(row[2]), FromHex(row[3]));
            ADD_FAILURE() << "decrypted";
        } catch (const CryptoError& e) {
            EXPECT_EQ(std::string(e.what()), reason);
        }
    }
    // A failure leaves nothing behind on the thread: the next call succeeds.
    const auto good = ReadFixture("aes-vectors.txt")[1];
    EXPECT_EQ(Aes256CbcDecrypt(FromHex(good[1]), FromHex(good[2]), FromHex(good[4])), FromHex(good[3]));
}

TEST(AesTest, EmptyCipherTextIsRefused) {
    // Key and IV have valid lengths, which leaves the empty cipher text as the reason to throw.
    // Padding makes even an empty plain text encrypt to 16 bytes, so no encryption yields an empty
    // result.
    const std::vector<std::uint8_t> key(32, 1), iv(16, 2);
    EXPECT_THROW(Aes256CbcDecrypt(key, iv, {}), CryptoError);
}

TEST(AesTest, WrongKeyOrIvLengthsThrowClearly) {
    const std::vector<std::uint8_t> iv(16), plain = {1, 2, 3};
    struct Case {
        std::size_t keySize, ivSize;
        const char* message;
    };
    // Each case has one wrong length, so the order in which key and IV are checked is not pinned
    // here.
    const Case cases[] = {
        {0, 16, "AES-256 key must be 32 bytes, not 0"},   {16, 16, "AES-256 key must be 32 bytes, not 16"},
        {33, 16, "AES-256 key must be 32 bytes, not 33"}, {32, 15, "AES-CBC IV must be 16 bytes, not 15"},
        {32, 0, "AES-CBC IV must be 16 bytes, not 0"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> key(c.keySize, 7), badIv(c.ivSize, 0);
        for (const bool encrypt : {true, false}) {
            try {
                // Both directions must give the same message. Decryption gets one whole block, so
                // that the cipher text's own length is not at fault.
                if (encrypt)
                    Aes256CbcEncrypt(key, badIv, plain);
                else
                    Aes256CbcDecrypt(key, badIv, std::vector<std::uint8_t>(16));
                ADD_FAILURE() << c.message;
            } catch (const CryptoError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
}

TEST(AesTest, RoundTripsEveryLengthAroundTheBlockSize) {
    const std::vector<std::uint8_t> key(32, 0x5a), iv(16, 0xa5);
    // Lengths 0 to 70 cross the block boundaries at 16, 32, 48 and 64, where the padding jumps
    // from 1 byte to a full 16.
    for (std::size_t n = 0; n <= 70; ++n) {
        std::vector<std::uint8_t> plain(n);
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 13 + n);
        const auto cipher = Aes256CbcEncrypt(key, iv, plain);
        ASSERT_EQ(cipher.size() % 16, 0u);
        ASSERT_EQ(Aes256CbcDecrypt(key, iv, cipher), plain) << n;
    }
}

// The caller's-buffer forms write exactly what the vector forms return, into
// buffers sized to the documented minimum (separate heap blocks, so the address
// sanitizer sees any byte written past them), and reuse a buffer across calls.
TEST(AesTest, CallerBufferFormsFitTheStatedSizesExactly) {
    const std::vector<std::uint8_t> key(32, 0x33), iv(16, 0xcc);
    std::vector<std::uint8_t> reused;
    for (std::size_t n = 0; n <= 70; ++n) {
        std::vector<std::uint8_t> plain(n);
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + n);
        const auto expected = Aes256CbcEncrypt(key, iv, plain);

        const std::size_t cipherSize = Aes256CbcCipherSize(n);
        ASSERT_EQ(cipherSize, expected.size());
        auto cipher = std::make_unique<std::uint8_t[]>(cipherSize);
        ASSERT_EQ(Aes256CbcEncrypt(key, iv, plain, std::span(cipher.get(), cipherSize)), cipherSize);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), cipher.get())) << n;

        // Decryption needs room for the cipher text's size, not just for the n bytes it finally
        // reports.
        auto back = std::make_unique<std::uint8_t[]>(cipherSize);
        ASSERT_EQ(Aes256CbcDecrypt(key, iv, expected, std::span(back.get(), cipherSize)), n);
        ASSERT_TRUE(std::equal(plain.begin(), plain.end(), back.get())) << n;

        // The buffer never shrinks and still holds the previous round's bytes, so the comparison
        // below covers the first n bytes and no more.
        reused.resize(std::max(reused.size(), cipherSize));
        ASSERT_EQ(Aes256CbcDecrypt(key, iv, expected, reused), n);
        ASSERT_TRUE(std::equal(plain.begin(), plain.end(), reused.begin())) << n;
    }
}

TEST(AesTest, CallerBufferTooSmallThrowsBeforeWriting) {
    const std::vector<std::uint8_t> key(32, 1), iv(16, 2), plain(32, 3);
    const auto cipher = Aes256CbcEncrypt(key, iv, plain);  // 48 bytes
    // One byte less than the 48 needed. The 32 decrypted bytes would fit, yet decryption must
    // refuse too, because its rule goes by the cipher text's size. The 0xee filling shows up any
    // early write.
    std::vector<std::uint8_t> out(47, 0xee);
    EXPECT_THROW(Aes256CbcEncrypt(key, iv, plain, out), CryptoError);
    EXPECT_THROW(Aes256CbcDecrypt(key, iv, cipher, out), CryptoError);
    EXPECT_EQ(out, std::vector<std::uint8_t>(47, 0xee));
    // A wrong key still reports OpenSSL's reason through this form.
    std::vector<std::uint8_t> room(48);
    // The buffer is large enough here, so the exception comes from the decryption itself and not
    // from the size check.
    EXPECT_THROW(Aes256CbcDecrypt(std::vector<std::uint8_t>(32, 9), iv, cipher, room), CryptoError);
}

}  // namespace
}  // namespace platform
