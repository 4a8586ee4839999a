// Cross-thread hand-over: 1 or 4 producer threads hand 100,000 actions in all
// to the main thread, which then runs them, beside the queue a user would
// write: a std::mutex and a std::vector of std::function, swapped out and run.
// Items are actions handed over and run. Also the dispatcher's per-frame pass
// with nothing queued, beside one lock and unlock of a std::mutex.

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

constexpr int kActions = 100000;
long g_sink = 0;
platform::Engine* g_engine = nullptr;

template <class Push>
void Produce(int producers, Push push) {
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&push, producers] {
            for (int i = 0; i < kActions / producers; ++i) push([] { ++g_sink; });
        });
    for (auto& t : threads) t.join();
}

void BM_MutexVectorQueue(benchmark::State& state) {
    const int producers = static_cast<int>(state.range(0));
    std::mutex mutex;
    std::vector<std::function<void()>> queue, running;
    for (auto _ : state) {
        Produce(producers, [&](std::function<void()> f) {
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
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_MutexVectorQueue)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RunAction(benchmark::State& state) {
    const int producers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Produce(producers,
                [](std::function<void()> f) { Morvane::RxSystem::MorvaneRx::RunAction(std::move(f)); });
        g_engine->RunFrame();  // the dispatcher's pass runs them
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_RunAction)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor of a pass that looks at a locked queue: one lock and unlock.
void BM_MutexLockUnlock(benchmark::State& state) {
    std::mutex mutex;
    for (auto _ : state) {
        mutex.lock();
        benchmark::ClobberMemory();
        mutex.unlock();
    }
}
BENCHMARK(BM_MutexLockUnlock);

// The dispatcher's per-frame pass with nothing queued and no observer of onUpdate.
void BM_DispatcherPassIdle(benchmark::State& state) {
    Morvane::RxSystem::MorvaneRx* rx = Morvane::RxSystem::MorvaneRx::Instance();
    for (auto _ : state) {
        rx->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DispatcherPassIdle);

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
