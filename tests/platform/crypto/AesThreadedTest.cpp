/*
 * Runs encryption, decryption and Base64 on several threads at once and compares with results
 * computed beforehand on one thread. The expected table is complete before the first thread starts
 * and is only read afterwards, so it needs no lock.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

namespace platform {
namespace {

// Parallel calls with different keys must give exactly the single-threaded results.
TEST(AesThreadedTest, ParallelCallsAreIndependent) {
    constexpr int kThreads = 4;
    constexpr int kMessages = 64;
    auto key = [](int t) { return std::vector<std::uint8_t>(32, static_cast<std::uint8_t>(t + 1)); };
    // Message m has m * 37 bytes, from 0 up to 63 * 37 = 2331, so threads work on texts of many
    // block counts.
    auto plain = [](int m) {
        return std::vector<std::uint8_t>(static_cast<std::size_t>(m * 37), static_cast<std::uint8_t>(m));
    };
    const std::vector<std::uint8_t> iv(16, 9);
    std::vector<std::vector<std::vector<std::uint8_t>>> expected(kThreads);
    for (int t = 0; t < kThreads; ++t)
        for (int m = 0; m < kMessages; ++m) expected[t].push_back(Aes256CbcEncrypt(key(t), iv, plain(m)));

    // One counter per thread: the threads write to separate elements, and the main thread reads
    // them after the joins.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The loop variable t is captured by value because it changes while earlier threads still
        // run.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round) {
                for (int m = 0; m < kMessages; ++m) {
                    const auto cipher = Aes256CbcEncrypt(key(t), iv, plain(m));
                    if (cipher != expected[t][m] || Aes256CbcDecrypt(key(t), iv, cipher) != plain(m))
                        ++mismatches[t];
                    if (Base64Decode(Base64Encode(cipher)) != cipher) ++mismatches[t];
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace platform
