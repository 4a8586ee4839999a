// One follower step along a curving four-segment spline (travel by distance
// through the length table, evaluate position and rotation, apply the lateral
// offset, look for nodes passed) beside the naive step a user would write:
// advance the curve parameter by speed over an estimated total length and
// evaluate the Bezier there (no arc length, so the speed varies on curves).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

using namespace platform;

namespace {

SplineComputer* Track(Engine& engine) {
    auto* s = engine.CreateObject("Track")->AddComponent<SplineComputer>();
    auto point = [](Vector3 at, Vector3 handle) {
        return SplinePoint{at, at - handle, at + handle, {0, 1, 0}};
    };
    s->SetPoints({point({0, 0, 0}, {0, 0, 3}), point({5, 1, 8}, {3, 0, 2}), point({-2, 0, 15}, {-4, 2, 1}),
                  point({0, -1, 25}, {0, 0, 5}), point({4, 0, 40}, {1, 0, 4})});
    s->Rebuild();
    return s;
}

void BM_FollowerStep(benchmark::State& state) {
    Engine engine;
    SplineComputer* track = Track(engine);
    auto* follower = engine.CreateObject("Player")->AddComponent<SplineFollower>();
    follower->offsetModifier.keys.push_back({{0.5f, 0}});
    follower->set_spline(track);
    const float step = 10.0f / 60.0f;
    long long allocationsBefore = benchsupport::Allocations();
    long long steps = 0;
    for (auto _ : state) {
        follower->Move(step);
        if (follower->GetPercent() >= 1) follower->SetPercent(0);
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(benchsupport::Allocations() - allocationsBefore) /
                                        static_cast<double>(steps ? steps : 1);
}
BENCHMARK(BM_FollowerStep);

// The baseline: a uniform step of the curve parameter and a plain Bezier evaluation.
void BM_NaiveParameterStep(benchmark::State& state) {
    Engine engine;
    SplineComputer* track = Track(engine);
    std::vector<SplinePoint> pts;
    for (int i = 0; i < track->pointCount(); ++i) pts.push_back(track->GetPoint(i));
    Transform* player = engine.CreateObject("Player")->transform();
    const float length = track->CalculateLength();
    const double step = (10.0 / 60.0) / length;
    double percent = 0;
    for (auto _ : state) {
        percent += step;
        if (percent >= 1) percent = 0;
        const double x = percent * (pts.size() - 1);
        const std::size_t i = std::min(static_cast<std::size_t>(x), pts.size() - 2);
        const float t = static_cast<float>(x - static_cast<double>(i)), u = 1 - t;
        const SplinePoint &a = pts[i], &b = pts[i + 1];
        const Vector3 p = u * u * u * a.position + 3 * u * u * t * a.tangent2 + 3 * u * t * t * b.tangent +
                          t * t * t * b.position;
        const Vector3 d = 3 * u * u * (a.tangent2 - a.position) + 6 * u * t * (b.tangent - a.tangent2) +
                          3 * t * t * (b.position - b.tangent);
        const Quaternion r = Math::LookRotation(glm::normalize(d), {0, 1, 0});
        player->set_position(p + r * Vector3(0.5f, 0, 0));
        player->set_rotation(r);
        benchmark::DoNotOptimize(player);
    }
}
BENCHMARK(BM_NaiveParameterStep);

}  // namespace

BENCHMARK_MAIN();
