// Agents walking a board with an obstacle, one frame of the crowd (path
// following, avoidance of each other, moving their objects), beside the loop a
// user would write without a navigation mesh: every agent steps straight at
// its target at its speed, with no avoidance and no obstacle. 30, 100 and 250
// agents on the same board: the cost per agent should hardly grow with them.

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

// Agents stand in rows of this many, a metre apart, half on each side.
constexpr int kRow = 25;

struct Board {
    Engine engine;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> targets;
    explicit Board(int count) {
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
        const int half = count / 2;
        for (int i = 0; i < count; ++i) {
            const bool south = i < half;
            const int k = south ? i : i - half;
            const float x = -12.0f + static_cast<float>(k % kRow);
            const float z = 10.0f + static_cast<float>(k / kRow);
            SceneObject* o = engine.CreateObject("Agent");
            o->transform()->set_position({x, 0, south ? -z : z});
            agents.push_back(o->AddComponent<NavMeshAgent>());
            targets.push_back({x, 0, south ? z : -z});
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

void BM_Crowd(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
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
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crowd)->ArgName("agents")->Arg(30)->Arg(100)->Arg(250);

// The baseline: a straight step toward the target, nothing avoided.
void BM_StraightSteps(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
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
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StraightSteps)->ArgName("agents")->Arg(30)->Arg(100)->Arg(250);

}  // namespace

BENCHMARK_MAIN();
