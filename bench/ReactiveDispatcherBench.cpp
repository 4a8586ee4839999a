// Cross-thread hand-over: 4 producer threads each hand 25,000 actions to the
// main thread, which then runs them, beside the queue a user would write: a
// std::mutex and a std::vector of std::function, swapped out and run.
// Items are actions handed over and run.

#include <benchmark/benchmark.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"

namespace {

constexpr int kProducers = 4;
constexpr int kPerProducer = 25000;
long g_sink = 0;
platform::Engine* g_engine = nullptr;

template <class Push>
void Produce(Push push) {
    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p)
        threads.emplace_back([&push] {
            for (int i = 0; i < kPerProducer; ++i) push([] { ++g_sink; });
        });
    for (auto& t : threads) t.join();
}

void BM_MutexVectorQueue(benchmark::State& state) {
    std::mutex mutex;
    std::vector<std::function<void()>> queue, running;
    for (auto _ : state) {
        Produce([&](std::function<void()> f) {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(f));
        });
        {
            std::lock_guard lock(mutex);
            running.swap(queue);
        }
        for (auto& f : running) f();
        running.clear();
    }
    state.SetItemsProcessed(state.iterations() * kProducers * kPerProducer);
}
BENCHMARK(BM_MutexVectorQueue)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RunActionFromFourProducers(benchmark::State& state) {
    for (auto _ : state) {
        Produce([](std::function<void()> f) { Morvane::RxSystem::MorvaneRx::RunAction(std::move(f)); });
        g_engine->RunFrame();  // the dispatcher's pass runs them
    }
    state.SetItemsProcessed(state.iterations() * kProducers * kPerProducer);
}
BENCHMARK(BM_RunActionFromFourProducers)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetStandardErrorEnabled(false);
    platform::Engine engine;
    g_engine = &engine;
    Morvane::RxSystem::RegisterReactiveHooks(engine);
    engine.LoadEmptyScene("Bench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
