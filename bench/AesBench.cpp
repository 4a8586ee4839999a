// AES-256-CBC through our wrapper beside the raw OpenSSL EVP calls. Two
// baselines: the calls a user would write (a new context per message,
// EVP_aes_256_cbc(), the output in a fresh std::vector), and the floor of what
// EVP can do (one reused context, a prefetched cipher, a preallocated output
// buffer). The wrapper is measured in both of its forms: into the caller's
// reused buffer (the form to hold to the floor) and returning a new vector.
// At the end each wrapper / baseline ratio is printed as the median over the
// repetitions with its range (repetitions default to 9).

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// The input of one direction: the plain text to encrypt, or its cipher text.
std::vector<std::uint8_t> Input(benchmark::State& state, bool encrypt) {
    const auto plain = Plain(static_cast<std::size_t>(state.range(0)));
    return encrypt ? plain : platform::Aes256CbcEncrypt(kKey, kIv, plain);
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

template <bool Encrypt>
void WrapperVector(benchmark::State& state) {
    const auto in = Input(state, Encrypt);
    for (auto _ : state) {
        if constexpr (Encrypt)
            benchmark::DoNotOptimize(platform::Aes256CbcEncrypt(kKey, kIv, in));
        else
            benchmark::DoNotOptimize(platform::Aes256CbcDecrypt(kKey, kIv, in));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

template <bool Encrypt>
void WrapperInto(benchmark::State& state) {
    const auto in = Input(state, Encrypt);
    std::vector<std::uint8_t> out(in.size() + 16);
    for (auto _ : state) {
        if constexpr (Encrypt)
            benchmark::DoNotOptimize(platform::Aes256CbcEncrypt(kKey, kIv, in, out));
        else
            benchmark::DoNotOptimize(platform::Aes256CbcDecrypt(kKey, kIv, in, out));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

template <bool Encrypt>
void RawEvpFresh(benchmark::State& state) {
    const auto in = Input(state, Encrypt);
    for (auto _ : state) benchmark::DoNotOptimize(RawEvp(in, Encrypt));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

template <bool Encrypt>
void RawEvpReused(benchmark::State& state) {
    const auto in = Input(state, Encrypt);
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<std::uint8_t> out(in.size() + 16);
    for (auto _ : state) {
        int n1 = 0, n2 = 0;
        EVP_CipherInit_ex2(ctx, cipher, kKey.data(), kIv.data(), Encrypt ? 1 : 0, nullptr);
        EVP_CipherUpdate(ctx, out.data(), &n1, in.data(), static_cast<int>(in.size()));
        EVP_CipherFinal_ex(ctx, out.data() + n1, &n2);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Encrypt_Wrapper(benchmark::State& state) {
    WrapperVector<true>(state);
}
void BM_Encrypt_WrapperInto(benchmark::State& state) {
    WrapperInto<true>(state);
}
void BM_Encrypt_RawEvp(benchmark::State& state) {
    RawEvpFresh<true>(state);
}
void BM_Encrypt_RawEvpReused(benchmark::State& state) {
    RawEvpReused<true>(state);
}
void BM_Decrypt_Wrapper(benchmark::State& state) {
    WrapperVector<false>(state);
}
void BM_Decrypt_WrapperInto(benchmark::State& state) {
    WrapperInto<false>(state);
}
void BM_Decrypt_RawEvp(benchmark::State& state) {
    RawEvpFresh<false>(state);
}
void BM_Decrypt_RawEvpReused(benchmark::State& state) {
    RawEvpReused<false>(state);
}

#define SIZES Arg(100)->Arg(4096)->Arg(256 * 1024)
BENCHMARK(BM_Encrypt_WrapperInto)->SIZES;
BENCHMARK(BM_Encrypt_RawEvpReused)->SIZES;
BENCHMARK(BM_Encrypt_Wrapper)->SIZES;
BENCHMARK(BM_Encrypt_RawEvp)->SIZES;
BENCHMARK(BM_Decrypt_WrapperInto)->SIZES;
BENCHMARK(BM_Decrypt_RawEvpReused)->SIZES;
BENCHMARK(BM_Decrypt_Wrapper)->SIZES;
BENCHMARK(BM_Decrypt_RawEvp)->SIZES;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Console output as usual, plus the ratios once every case has run: for each
// pair, the per-repetition ratios (repetition i of one beside repetition i of
// the other), their median and their range.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\nwrapper time / baseline time: median [min..max] over repetitions "
            "(the goal: the caller's-buffer form below 1.10x of the reused context)\n");
        for (const char* op : {"Encrypt", "Decrypt"}) {
            for (const char* size : {"100", "4096", "262144"}) {
                Print(op, size, "WrapperInto", "RawEvpReused");
                Print(op, size, "Wrapper", "RawEvpReused");
                Print(op, size, "Wrapper", "RawEvp");
            }
        }
    }

private:
    void Print(const char* op, const char* size, const char* ours, const char* base) {
        const auto at = [&](const char* kind) -> const std::vector<double>* {
            const auto it = m_times.find(std::string("BM_") + op + "_" + kind + "/" + size);
            return it == m_times.end() ? nullptr : &it->second;
        };
        const std::vector<double>* a = at(ours);
        const std::vector<double>* b = at(base);
        if (a == nullptr || b == nullptr) return;
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(a->size(), b->size()); ++i)
            if ((*b)[i] > 0) ratios.push_back((*a)[i] / (*b)[i]);
        if (ratios.empty()) return;
        std::printf("%s %7s B: %-11s / %-12s %.3fx [%.3f..%.3f] over %zu\n", op, size, ours, base,
                    Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), ratios.size());
    }

    std::map<std::string, std::vector<double>> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    // Nine repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::strncmp(a, "--benchmark_repetitions", 23) == 0; }))
        args.push_back(repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
