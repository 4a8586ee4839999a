// Recycling through an object pool beside creating and destroying the object
// each time. The object is a small hierarchy (a root and three children, each
// with a behaviour that has enable and disable callbacks). Also counts heap
// allocations per reuse, which should be zero.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "framework/pool/PoolManager.h"
#include "platform/core/Engine.h"

namespace {

constexpr int kFrameEvery = 256;  // both cases run a frame this often (deferred work, compaction)

struct Part : platform::Behaviour {
    int enables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { --enables; }
};

platform::SceneObject* MakeModel(platform::Engine& engine) {
    engine.registry().Register<Part>("Part");
    platform::SceneObject* root = engine.CreateObject("Enemy");
    root->AddComponent<Part>();
    for (int i = 0; i < 3; ++i) {
        platform::SceneObject* child = engine.CreateObject("Part");
        child->AddComponent<Part>();
        child->transform()->SetParent(root->transform(), false);
    }
    root->SetActive(false);
    return root;
}

// Runs a frame, returning the allocations it made, which are not the case's own.
long long FrameAllocations(platform::Engine& engine) {
    const long long before = benchsupport::Allocations();
    engine.RunFrame();
    return benchsupport::Allocations() - before;
}

void ReportAllocations(benchmark::State& state, long long before, long long inFrames) {
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before - inFrames) /
                           static_cast<double>(state.iterations()));
}

// Baseline: clone, activate, destroy at once.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    platform::Engine engine;
    engine.LoadEmptyScene("Bench");
    platform::SceneObject* model = MakeModel(engine);
    long long before = benchsupport::Allocations();
    long long inFrames = 0;
    int n = 0;
    for (auto _ : state) {
        platform::SceneObject* o = engine.Instantiate(model);
        o->SetActive(true);
        benchmark::DoNotOptimize(o);
        engine.DestroyImmediate(o);
        if (++n % kFrameEvery == 0) inFrames += FrameAllocations(engine);
    }
    ReportAllocations(state, before, inFrames);
}
BENCHMARK(BM_InstantiateAndDestroy);

// The pool: take out (activate) and give back (deactivate) one element.
void BM_PoolGetOutPutIn(benchmark::State& state) {
    platform::Engine engine;
    engine.LoadEmptyScene("Bench");
    platform::SceneObject* model = MakeModel(engine);
    auto* pool = Morvane::PoolSystem::PoolManager::Instance()->CreatePool("enemy", model);
    // Warm up as a game would: each element spends a frame in use, so its
    // behaviours have had their Start (a pending Start queues the behaviour).
    platform::SceneObject* warm[4];
    for (auto& o : warm) o = pool->GetOut();
    engine.RunFrames(2);
    for (auto* o : warm) pool->PutIn(o);
    engine.RunFrames(2);
    long long before = benchsupport::Allocations();
    long long inFrames = 0;
    int n = 0;
    for (auto _ : state) {
        platform::SceneObject* o = pool->GetOut();
        benchmark::DoNotOptimize(o);
        pool->PutIn(o);
        if (++n % kFrameEvery == 0) inFrames += FrameAllocations(engine);
    }
    ReportAllocations(state, before, inFrames);
}
BENCHMARK(BM_PoolGetOutPutIn);

}  // namespace

BENCHMARK_MAIN();
