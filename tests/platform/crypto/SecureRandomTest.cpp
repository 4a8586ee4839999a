/*
 * Checks random bytes, bounded random indexes and random strings for length, range and even
 * distribution. The results differ from run to run, so the statistical checks use bounds several
 * standard deviations wide: tight enough to expose modulo bias, loose enough not to fail by
 * chance.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "platform/crypto/SecureRandom.h"

namespace platform {
namespace {

// 72 distinct printable characters.
constexpr std::string_view kAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+-@";

TEST(SecureRandomTest, BytesHaveTheAskedLengthAndDiffer) {
    EXPECT_TRUE(SecureRandom::Bytes(0).empty());
    const auto a = SecureRandom::Bytes(32), b = SecureRandom::Bytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal draws of 32 random bytes have a chance of 1 in 2^256.
    EXPECT_NE(a, b);
    EXPECT_EQ(SecureRandom::Bytes(100'000).size(), 100'000u);
}

TEST(SecureRandomTest, UniformIndexStaysInRangeWithoutModuloBias) {
    EXPECT_THROW(SecureRandom::UniformIndex(0), std::invalid_argument);
    EXPECT_EQ(SecureRandom::UniformIndex(1), 0u);
    for (int i = 0; i < 100; ++i) ASSERT_LT(SecureRandom::UniformIndex(3), 3u);
    // For n = 3·2^62 a plain "r % n" gives values below 2^62 half of the time
    // instead of a third.
    const std::uint64_t n = 3ULL << 62;
    int low = 0;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const std::uint64_t v = SecureRandom::UniformIndex(n);
        ASSERT_LT(v, n);
        if (v < (1ULL << 62)) ++low;
    }
    // A third of 3000 draws is 1000, with a standard deviation of about 26. The bounds 840 and
    // 1170 lie about six deviations away, while the biased form would give about 1500.
    EXPECT_GT(low, kDraws * 28 / 100);
    EXPECT_LT(low, kDraws * 39 / 100);
}

TEST(SecureRandomTest, ChooseDrawsFromTheAlphabet) {
    EXPECT_EQ(SecureRandom::Choose(kAlphabet, 0), "");
    EXPECT_THROW(SecureRandom::Choose("", 1), std::invalid_argument);
    EXPECT_EQ(SecureRandom::Choose("x", 5), "xxxxx");
    const std::string password = SecureRandom::Choose(kAlphabet, 32);
    ASSERT_EQ(password.size(), 32u);
    for (const char c : password) EXPECT_NE(kAlphabet.find(c), std::string_view::npos) << c;
    EXPECT_NE(SecureRandom::Choose(kAlphabet, 32), password);
}

TEST(SecureRandomTest, ChooseIsRoughlyUniform) {
    constexpr int kPerCharacter = 2000;
    // The total is scaled by the alphabet's size, so each character is expected 2000 times.
    const std::string drawn = SecureRandom::Choose(kAlphabet, kAlphabet.size() * kPerCharacter);
    std::array<int, 256> counts{};
    for (const char c : drawn) ++counts[static_cast<unsigned char>(c)];
    // One standard deviation is about 44: the bound is loose on purpose.
    for (const char c : kAlphabet) {
        EXPECT_GT(counts[static_cast<unsigned char>(c)], kPerCharacter - 300) << c;
        EXPECT_LT(counts[static_cast<unsigned char>(c)], kPerCharacter + 300) << c;
    }

    // 255 characters: a byte taken modulo 255 would make the first twice as likely.
    std::string wide;
    for (int i = 1; i <= 255; ++i) wide.push_back(static_cast<char>(i));
    const std::string many = SecureRandom::Choose(wide, 255 * 400);
    int first = 0;
    for (const char c : many) first += c == wide[0];
    // 400 are expected, with a standard deviation of about 20. With the modulo, bytes 0 and 255
    // would both select the first character, giving about 102000 * 2 / 256 = 797.
    EXPECT_GT(first, 300);
    EXPECT_LT(first, 520);
}

}  // namespace
}  // namespace platform
