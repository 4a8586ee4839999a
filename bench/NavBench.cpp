// Thirty agents walking a board with an obstacle, one frame of the crowd
// (path following, avoidance of each other, moving their objects), beside the
// loop a user would write without a navigation mesh: every agent steps
// straight at its target at its speed, with no avoidance and no obstacle.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace {

constexpr int kAgents = 30;

struct Board {
    Engine engine;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> targets;
    Board() {
        SceneObject* board = engine.CreateObject("Board");
        auto* floor = board->AddComponent<BoxCollider>();
        floor->size = {30, 1, 30};
        floor->center = {0, -0.5f, 0};
        SceneObject* rock = engine.CreateObject("Rock");
        rock->transform()->SetParent(board->transform(), false);
        rock->AddComponent<BoxCollider>()->size = {8, 2, 2};
        auto* surface = board->AddComponent<NavMeshSurface>();
        surface->buildOnStart = false;
        surface->BuildNavMesh();
        for (int i = 0; i < kAgents; ++i) {
            const float x = -7.5f + (i % 15);
            const bool south = i < 15;
            SceneObject* o = engine.CreateObject("Agent");
            o->transform()->set_position({x, 0, south ? -10.0f : 10.0f});
            agents.push_back(o->AddComponent<NavMeshAgent>());
            targets.push_back({x, 0, south ? 10.0f : -10.0f});
        }
        engine.RunFrame();
    }
    // Sends every agent on to the other side once it has arrived.
    void Retarget() {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            Transform* t = agents[i]->transform();
            if (glm::length(t->position() - targets[i]) < 1.0f || !agents[i]->hasPath()) {
                targets[i].z = -targets[i].z;
                agents[i]->SetDestination(targets[i]);
            }
        }
    }
};

void BM_Crowd30(benchmark::State& state) {
    Board board;
    NavWorld& world = board.engine.Module<NavWorld>();
    for (std::size_t i = 0; i < board.agents.size(); ++i) board.agents[i]->SetDestination(board.targets[i]);
    world.Tick();
    long long allocationsBefore = benchsupport::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        world.Tick();
        if (++frames % 60 == 0) board.Retarget();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::Allocations() - allocationsBefore) /
        static_cast<double>(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_Crowd30);

// The baseline: a straight step toward the target, nothing avoided.
void BM_StraightSteps30(benchmark::State& state) {
    Board board;
    const float step = 3.5f / 60.0f;
    long long frames = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < board.agents.size(); ++i) {
            Transform* t = board.agents[i]->transform();
            const Vector3 to = board.targets[i] - t->position();
            const float d = glm::length(to);
            if (d > step)
                t->set_position(t->position() + to * (step / d));
            else
                board.targets[i].z = -board.targets[i].z;
        }
        ++frames;
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_StraightSteps30);

}  // namespace

BENCHMARK_MAIN();
