// AES-256-CBC through our wrapper beside the raw OpenSSL EVP calls a user
// would write: a new context per message, EVP_aes_256_cbc(), the output in a
// std::vector. A second baseline reuses one context, a prefetched cipher and a
// preallocated buffer: the floor of what EVP can do. At the end the ratios
// wrapper / baseline are printed for each size.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/crypto/Aes.h"

namespace {

const std::vector<std::uint8_t> kKey(32, 0x42);
const std::vector<std::uint8_t> kIv(16, 0x24);

std::vector<std::uint8_t> Plain(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
    return bytes;
}

std::vector<std::uint8_t> RawEvp(const std::vector<std::uint8_t>& in, bool encrypt) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, kKey.data(), kIv.data(), encrypt ? 1 : 0);
    std::vector<std::uint8_t> out(in.size() + 16);
    int n1 = 0, n2 = 0;
    EVP_CipherUpdate(ctx, out.data(), &n1, in.data(), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, out.data() + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

void BM_Encrypt_Wrapper(benchmark::State& state) {
    const auto plain = Plain(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::Aes256CbcEncrypt(kKey, kIv, plain));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Encrypt_RawEvp(benchmark::State& state) {
    const auto plain = Plain(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(RawEvp(plain, true));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Decrypt_Wrapper(benchmark::State& state) {
    const auto cipher =
        platform::Aes256CbcEncrypt(kKey, kIv, Plain(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(platform::Aes256CbcDecrypt(kKey, kIv, cipher));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Decrypt_RawEvp(benchmark::State& state) {
    const auto cipher =
        platform::Aes256CbcEncrypt(kKey, kIv, Plain(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(RawEvp(cipher, false));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

template <bool Encrypt>
void RawEvpReused(benchmark::State& state) {
    const auto plain = Plain(static_cast<std::size_t>(state.range(0)));
    const auto in = Encrypt ? plain : platform::Aes256CbcEncrypt(kKey, kIv, plain);
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<std::uint8_t> out(in.size() + 16);
    for (auto _ : state) {
        int n1 = 0, n2 = 0;
        EVP_CipherInit_ex2(ctx, cipher, kKey.data(), kIv.data(), Encrypt ? 1 : 0, nullptr);
        EVP_CipherUpdate(ctx, out.data(), &n1, in.data(), static_cast<int>(in.size()));
        EVP_CipherFinal_ex(ctx, out.data() + n1, &n2);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_Encrypt_RawEvpReused(benchmark::State& state) {
    RawEvpReused<true>(state);
}
void BM_Decrypt_RawEvpReused(benchmark::State& state) {
    RawEvpReused<false>(state);
}

#define SIZES Arg(100)->Arg(4096)->Arg(256 * 1024)
BENCHMARK(BM_Encrypt_Wrapper)->SIZES;
BENCHMARK(BM_Encrypt_RawEvp)->SIZES;
BENCHMARK(BM_Encrypt_RawEvpReused)->SIZES;
BENCHMARK(BM_Decrypt_Wrapper)->SIZES;
BENCHMARK(BM_Decrypt_RawEvp)->SIZES;
BENCHMARK(BM_Decrypt_RawEvpReused)->SIZES;

// Console output as usual, plus the ratios once every case has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) m_times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\nwrapper time / baseline time (below 1.10 meets the goal against the plain raw loop)\n");
        for (const char* op : {"Encrypt", "Decrypt"}) {
            for (const char* size : {"100", "4096", "262144"}) {
                const auto at = [&](const char* kind) {
                    const auto it = m_times.find(std::string("BM_") + op + "_" + kind + "/" + size);
                    return it == m_times.end() ? 0.0 : it->second;
                };
                const double wrapper = at("Wrapper"), raw = at("RawEvp"), reused = at("RawEvpReused");
                if (wrapper > 0 && raw > 0 && reused > 0)
                    std::printf("%s %7s B: vs raw loop %.2fx, vs reused context %.2fx\n", op, size,
                                wrapper / raw, wrapper / reused);
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
