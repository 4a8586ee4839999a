// Emission cost of a subject with 1 to 1,000 observers, beside a loop of
// std::function calls (the floor) and Boost.Signals2 (what a user would
// otherwise pick). Items are observer calls. Also counts heap allocations in
// a plain emission pass (expected: none).

#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "reactive/SubscribeExtension.h"

namespace {

long g_sink = 0;

void BM_StdFunctionLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::function<void(int)>> calls;
    for (int i = 0; i < n; ++i) calls.emplace_back([](int v) { g_sink += v; });
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (auto& f : calls) f(v);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_BoostSignals2(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    boost::signals2::signal<void(int)> signal;
    for (int i = 0; i < n; ++i) signal.connect([](int v) { g_sink += v; });
    int v = 0;
    for (auto _ : state) {
        signal(++v);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BoostSignals2)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Subject<int> with main-thread delivery, emitted on the main thread.
void BM_SubjectEmit(benchmark::State& state) {
    using namespace Morvane::RxSystem;
    const int n = static_cast<int>(state.range(0));
    Subject<int> subject;
    for (int i = 0; i < n; ++i) Subscribe(subject, [](int v) { g_sink += v; });
    int v = 0;
    subject.Emit(v);  // warm
    const long long before = benchsupport::Allocations();
    for (auto _ : state) {
        subject.Emit(++v);
        benchmark::ClobberMemory();
    }
    const long long allocations = benchsupport::Allocations() - before;
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["allocs_per_emit"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SubjectEmit)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

int main(int argc, char** argv) {
    // The dispatcher must know the main thread, as in the game.
    platform::Log::SetStandardErrorEnabled(false);
    platform::Engine engine;
    Morvane::RxSystem::RegisterReactiveHooks(engine);
    engine.LoadEmptyScene("Bench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
