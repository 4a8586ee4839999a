// 1,000 running tweens beside the plain loop a user would otherwise write
// (the same transforms, the same ease, lerped by hand), and the allocations a
// steady-state frame makes, counted by a replaced global operator new. The
// animator's steady state is measured the same way.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

constexpr int kCount = 1000;

struct Scene {
    Engine engine;
    std::vector<Transform*> transforms;
    std::vector<Vector3> from, to;
    Scene() {
        for (int i = 0; i < kCount; ++i) {
            Transform* t = engine.CreateObject("Box")->transform();
            transforms.push_back(t);
            from.emplace_back(0, 0, 0);
            to.emplace_back(static_cast<float>(i), 1, 2);
        }
        engine.RunFrame();  // sets the frame's delta time used below
    }
};

void BM_Tweens1000(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kCount; ++i)
        Tweens::LocalMove(scene.transforms[static_cast<std::size_t>(i)],
                          scene.to[static_cast<std::size_t>(i)], 1)
            .SetLoops(-1, LoopType::Yoyo);
    TweenManager& manager = TweenManager::Current();
    manager.TickNormal();  // first tick: start values taken
    long long allocationsBefore = benchsupport::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        manager.TickNormal();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::Allocations() - allocationsBefore) /
        static_cast<double>(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Tweens1000);

// The baseline: the loop a user would write by hand for the same 1,000
// animations, each with its own clock, eased (out-quad, back and forth) and lerped.
void BM_PlainLerpLoop1000(benchmark::State& state) {
    Scene scene;
    const float dt = Time::deltaTime();
    std::vector<float> elapsed(kCount, 0.0f);
    long long allocationsBefore = benchsupport::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            auto k = static_cast<std::size_t>(i);
            float e = elapsed[k] += dt;
            int loop = static_cast<int>(e);
            float u = e - static_cast<float>(loop);
            if (loop & 1) u = 1 - u;              // back and forth
            float eased = 1 - (1 - u) * (1 - u);  // out-quad
            scene.transforms[k]->set_localPosition(scene.from[k] + (scene.to[k] - scene.from[k]) * eased);
        }
        benchmark::ClobberMemory();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::Allocations() - allocationsBefore) /
        static_cast<double>(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainLerpLoop1000);

// Whole engine frames with the 1,000 tweens running (for scale, not a ratio).
void BM_EngineFramesWith1000Tweens(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kCount; ++i)
        Tweens::LocalMove(scene.transforms[static_cast<std::size_t>(i)],
                          scene.to[static_cast<std::size_t>(i)], 1)
            .SetLoops(-1, LoopType::Yoyo);
    scene.engine.RunFrame();
    long long allocationsBefore = benchsupport::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        scene.engine.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::Allocations() - allocationsBefore) /
        static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_EngineFramesWith1000Tweens);

// 1,000 animators playing a looping clip that moves their transform.
void BM_Animators1000(benchmark::State& state) {
    Scene scene;
    AnimationClip clip;
    clip.length = 1;
    clip.loop = true;
    clip.curves.push_back({"", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10)});
    AnimatorController controller;
    AnimatorLayerData layer;
    AnimatorStateData move;
    move.name = "Move";
    move.clip = &clip;
    layer.states.push_back(move);
    controller.layers.push_back(layer);
    for (Transform* t : scene.transforms) {
        auto* a = t->gameObject()->AddComponent<Animator>();
        a->runtimeAnimatorController = &controller;
    }
    AnimatorSystem& system = AnimatorSystem::Current();
    system.Tick();
    long long allocationsBefore = benchsupport::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        system.Tick();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::Allocations() - allocationsBefore) /
        static_cast<double>(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Animators1000);

}  // namespace

BENCHMARK_MAIN();
