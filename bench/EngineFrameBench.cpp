// The engine's per-frame overhead with 10,000 idle behaviours and 1,000
// routines waiting on time, beside the floor: a loop of virtual calls over a
// vector of the same number of objects. Also counts heap allocations per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"

namespace {

constexpr int kBehaviours = 10000;
constexpr int kRoutines = 1000;

// An idle behaviour: it has an Update, which does nothing.
struct Idle : platform::Behaviour {
    void Update() override {}
};
// A behaviour without per-frame callbacks: the engine never calls it.
struct Passive : platform::Behaviour {};

platform::Routine WaitLong() {
    for (;;) co_yield platform::WaitForSeconds{1e6f};
}

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() {}
};
struct PlainIdle : Plain {
    // A body the compiler cannot drop, as the engine's calls through a base pointer are.
    void Update() override { benchmark::DoNotOptimize(this); }
};

// The floor: one pass of plain virtual calls over a vector of the same count.
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < kBehaviours; ++i) objects.push_back(std::make_unique<PlainIdle>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainVirtualLoop);

// A whole frame: 10,000 behaviours whose Update is called and does nothing,
// and 1,000 routines waiting on time.
template <class B>
void BM_EngineFrame(benchmark::State& state) {
    platform::Engine engine;
    std::vector<B*> idle;
    for (int i = 0; i < kBehaviours; ++i) idle.push_back(engine.CreateObject("idle")->AddComponent<B>());
    for (int i = 0; i < kRoutines; ++i) idle[static_cast<std::size_t>(i)]->StartRoutine(WaitLong());
    engine.RunFrames(3);  // Start callbacks and first waits behind us: steady state
    long long before = benchsupport::Allocations();
    for (auto _ : state) engine.RunFrame();
    long long allocations = benchsupport::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_EngineFrame<Idle>)->Name("BM_EngineFrame/IdleUpdate");
// The same without Update methods: what a frame costs when nothing is called.
BENCHMARK(BM_EngineFrame<Passive>)->Name("BM_EngineFrame/NoCallbacks");

}  // namespace

BENCHMARK_MAIN();
