// Decimal text: parsing and writing a value, beside std::from_chars and
// std::to_chars of a double (the baseline a user would otherwise pick) on the
// same texts in the same run. Figures are per value.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "platform/values/Decimal.h"

namespace {

// Save-file shaped values: money with two decimals, whole counts, small
// fractions, and one at the edge of the range.
constexpr std::array<const char*, 8> kTexts = {
    "12.50",
    "200",
    "-3.5",
    "1234567.89",
    "0.0001",
    "99999999.99",
    "3.14159265358979",
    "79228162514264337593543950335",
};

void BM_DecimalParse(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const char* text = kTexts[i++ % kTexts.size()];
        auto d = platform::Decimal::TryParse(text);
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalParse);

void BM_DoubleFromChars(benchmark::State& state) {
    std::vector<std::string> texts(kTexts.begin(), kTexts.end());
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ % texts.size()];
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleFromChars);

void BM_DecimalToString(benchmark::State& state) {
    std::vector<platform::Decimal> values;
    for (const char* text : kTexts) values.push_back(platform::Decimal::Parse(text));
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = values[i++ % values.size()].ToString();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalToString);

void BM_DoubleToChars(benchmark::State& state) {
    std::vector<double> values;
    for (const char* text : kTexts) {
        double v = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), v);
        values.push_back(v);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, values[i++ % values.size()]);
        std::string text(buf, r.ptr);  // the same std::string result as the decimal's
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleToChars);

}  // namespace

BENCHMARK_MAIN();
