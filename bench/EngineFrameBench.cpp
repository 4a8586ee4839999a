// The engine's per-frame overhead with idle behaviours and routines waiting on
// time, beside the floor: one pass of virtual calls over the same number of
// objects of the same few types in the same order, which the compiler cannot
// devirtualise (the type of each object is chosen at run time). Also counts
// heap allocations per frame, and measures how both scale. The tight floor
// beside them stores objects by value in one array per type.
//
// Objects come in blocks of one type, as scenes built from templates and pools
// make them; the interleaved cases change the type at every object, the worst
// case for the engine's runs of one type.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"

namespace {

constexpr int kTypes = 4;
constexpr int kBlock = 25;

// The type of object i: blocks of kBlock, or a new type at every object.
int TypeOf(int i, bool interleaved) {
    return interleaved ? i % kTypes : (i / kBlock) % kTypes;
}

// Idle behaviours of a few types: an Update that does what the floor's does.
template <int K>
struct Idle : platform::Behaviour {
    void Update() override { benchmark::DoNotOptimize(this); }
};
// A behaviour without per-frame callbacks: the engine never calls it.
struct Passive : platform::Behaviour {};

platform::Routine WaitLong() {
    for (;;) co_yield platform::WaitForSeconds{1e6f};
}

// The floor's objects: a base with a virtual Update and a few derived types.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
template <int K>
struct PlainIdle : Plain {
    void Update() override { benchmark::DoNotOptimize(this); }
};

std::unique_ptr<Plain> MakePlain(int type) {
    switch (type) {
        case 0:
            return std::make_unique<PlainIdle<0>>();
        case 1:
            return std::make_unique<PlainIdle<1>>();
        case 2:
            return std::make_unique<PlainIdle<2>>();
        default:
            return std::make_unique<PlainIdle<3>>();
    }
}

platform::Behaviour* AddIdle(platform::SceneObject* o, int type) {
    switch (type) {
        case 0:
            return o->AddComponent<Idle<0>>();
        case 1:
            return o->AddComponent<Idle<1>>();
        case 2:
            return o->AddComponent<Idle<2>>();
        default:
            return o->AddComponent<Idle<3>>();
    }
}

// The floor: one pass of virtual calls. The count comes from the benchmark's
// argument and the types from TypeOf at run time, so no call can be resolved
// at compile time; benchmark::DoNotOptimize on the vector keeps it opaque.
void PlainLoop(benchmark::State& state, bool interleaved) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(MakePlain(TypeOf(i, interleaved)));
    benchmark::DoNotOptimize(objects.data());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
void BM_PlainVirtualLoop(benchmark::State& state) {
    PlainLoop(state, false);
}
void BM_PlainVirtualLoopInterleaved(benchmark::State& state) {
    PlainLoop(state, true);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PlainVirtualLoopInterleaved)->Arg(10000);

// The tight floor: a contiguous array per type, each calling its type's
// non-virtual Update, with or without a per-object running flag to test. What
// a frame could cost if behaviours were stored by value, type by type.
template <int K>
struct TightIdle {
    bool running = true;
    void Update() { benchmark::DoNotOptimize(this); }
};
template <bool kTestRunning>
void TightLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<TightIdle<0>> a(static_cast<std::size_t>(count / kTypes));
    std::vector<TightIdle<1>> b(a.size());
    std::vector<TightIdle<2>> c(a.size());
    std::vector<TightIdle<3>> d(static_cast<std::size_t>(count) - 3 * a.size());
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
    benchmark::DoNotOptimize(c.data());
    benchmark::DoNotOptimize(d.data());
    const auto pass = [](auto& objects) {
        for (auto& o : objects)
            if (!kTestRunning || o.running) o.Update();
    };
    for (auto _ : state) {
        pass(a);
        pass(b);
        pass(c);
        pass(d);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
void BM_TightTypedArrayFloor(benchmark::State& state) {
    TightLoop<false>(state);
}
void BM_TightTypedArrayFloorRunningFlag(benchmark::State& state) {
    TightLoop<true>(state);
}
BENCHMARK(BM_TightTypedArrayFloor)->Arg(10000);
BENCHMARK(BM_TightTypedArrayFloorRunningFlag)->Arg(10000);

void CountAllocations(benchmark::State& state, platform::Engine& engine) {
    long long before = benchsupport::Allocations();
    for (auto _ : state) engine.RunFrame();
    long long allocations = benchsupport::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// A whole frame: behaviours whose Update is called and does nothing, and
// routines waiting on time. Arguments: behaviours, routines.
void EngineFrame(benchmark::State& state, bool interleaved) {
    const int behaviours = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    platform::Engine engine;
    std::vector<platform::Behaviour*> idle;
    for (int i = 0; i < behaviours; ++i)
        idle.push_back(AddIdle(engine.CreateObject("idle"), TypeOf(i, interleaved)));
    for (int i = 0; i < routines; ++i)
        idle[static_cast<std::size_t>(i % behaviours)]->StartRoutine(WaitLong());
    engine.RunFrames(3);  // Start callbacks and first waits behind us: steady state
    CountAllocations(state, engine);
    state.SetItemsProcessed(state.iterations() * behaviours);
}
void BM_EngineFrame(benchmark::State& state) {
    EngineFrame(state, false);
}
void BM_EngineFrameInterleaved(benchmark::State& state) {
    EngineFrame(state, true);
}
BENCHMARK(BM_EngineFrame)
    ->ArgNames({"behaviours", "routines"})
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Args({100000, 1000})
    ->Args({10000, 100})
    ->Args({10000, 10000});
BENCHMARK(BM_EngineFrameInterleaved)->ArgNames({"behaviours", "routines"})->Args({10000, 1000});

// The same without Update methods: what a frame costs when nothing is called.
void BM_EngineFrameNoCallbacks(benchmark::State& state) {
    platform::Engine engine;
    std::vector<platform::Behaviour*> passive;
    for (int i = 0; i < 10000; ++i)
        passive.push_back(engine.CreateObject("passive")->AddComponent<Passive>());
    for (int i = 0; i < 1000; ++i) passive[static_cast<std::size_t>(i)]->StartRoutine(WaitLong());
    engine.RunFrames(3);
    CountAllocations(state, engine);
}
BENCHMARK(BM_EngineFrameNoCallbacks);

// Routines that are all due every frame (each yields the next frame): the
// pass's cost per resumed routine. Argument: routines.
platform::Routine EveryFrame() {
    for (;;) co_yield nullptr;
}
void BM_RoutinesResumedEachFrame(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    platform::Engine engine;
    auto* host = engine.CreateObject("host")->AddComponent<Passive>();
    for (int i = 0; i < routines; ++i) host->StartRoutine(EveryFrame());
    engine.RunFrames(3);
    CountAllocations(state, engine);
    state.SetItemsProcessed(state.iterations() * routines);
}
BENCHMARK(BM_RoutinesResumedEachFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
