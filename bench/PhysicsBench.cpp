// One fixed physics step of capsule crowd members moving through trigger
// gates, beside the plain all-pairs sphere test a user would otherwise write
// for the same shapes (bounding spheres of the capsules and the gates): 50,
// 200 and 2,000 members against 50 gates, and 200 members against 500 gates.
// Members stand at the root (flat) or, as in the game, under a crowd object
// that carries them (crowd). The world's search should grow with the members
// and the gates, not with their product. The sorted-gates floor beside them
// is what a step must cost at least: the gates sorted once, and per member a
// binary search and a bounds test.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

constexpr float kTrack = 200;

// Members spread over the track, a little random across it, moved forward each step.
struct Crowd {
    Engine engine;
    Transform* root = nullptr;  // the crowd object, or nullptr when members stand at the root
    std::vector<Transform*> members;
    std::vector<Vector3> memberPos, gatePos;
    int gates;
    Crowd(int count, int gateCount, bool underCrowd) : gates(gateCount) {
        for (int g = 0; g < gates; ++g) {
            SceneObject* gate = engine.CreateObject("Gate");
            Vector3 at{0, 0, 2 + g * (kTrack / gates)};
            gate->transform()->set_position(at);
            auto* box = gate->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {6, 2, 0.2f};
            gatePos.push_back(at);
        }
        if (underCrowd) root = engine.CreateObject("Crowd")->transform();
        unsigned seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int m = 0; m < count; ++m) {
            SceneObject* member = engine.CreateObject("Member");
            if (root) member->transform()->SetParent(root, false);
            Vector3 at{next() * 6 - 3, 0, next() * kTrack};
            member->transform()->set_localPosition(at);
            member->AddComponent<Rigidbody>()->isKinematic = true;
            auto* c = member->AddComponent<CapsuleCollider>();
            c->radius = 0.3f;
            c->height = 1.6f;
            members.push_back(member->transform());
            memberPos.push_back(at);
        }
        engine.RunFrame();
    }
    // Members move 0.2 forward a step (the crowd object carries them when there is one).
    void Move() {
        if (root) {
            Vector3 p = root->localPosition();
            p.z += 0.2f;
            if (p.z > kTrack) p.z -= kTrack;
            root->set_localPosition(p);
            return;
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            Vector3& p = memberPos[i];
            p.z += 0.2f;
            if (p.z > kTrack) p.z -= kTrack;
            members[i]->set_localPosition(p);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    PhysicsWorld& world = crowd.engine.Module<PhysicsWorld>();
    long long allocationsBefore = benchsupport::Allocations();
    long long steps = 0;
    for (auto _ : state) {
        crowd.Move();
        world.Tick();
        ++steps;
    }
    state.counters["contacts"] = static_cast<double>(world.Contacts().size());
    state.counters["allocs_per_step"] = static_cast<double>(benchsupport::Allocations() - allocationsBefore) /
                                        static_cast<double>(steps ? steps : 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The baseline: every member's bounding sphere against every gate's, each step.
void BM_AllPairsSpheres(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    const float memberRadius = 0.8f;                                  // half the capsule's height
    const float gateRadius = std::sqrt(3 * 3 + 1 * 1 + 0.1f * 0.1f);  // half the box's diagonal
    const float reach = (memberRadius + gateRadius) * (memberRadius + gateRadius);
    const std::size_t gates = crowd.gatePos.size();
    std::vector<char> touching(crowd.members.size() * gates, 0);
    long long contacts = 0;
    for (auto _ : state) {
        crowd.Move();
        contacts = 0;
        for (std::size_t i = 0; i < crowd.members.size(); ++i) {
            const Vector3 p = crowd.members[i]->position();
            for (std::size_t g = 0; g < gates; ++g) {
                const Vector3 d = p - crowd.gatePos[g];
                const bool now = glm::dot(d, d) <= reach;
                touching[i * gates + g] = now;
                contacts += now;
            }
        }
        benchmark::DoNotOptimize(touching.data());
    }
    state.counters["contacts"] = static_cast<double>(contacts);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the gates' bounds sorted along the track once; per member, its
// world position, a binary search of the gates and a test of the bounds.
void BM_SortedGatesFloor(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    struct Box {
        Vector3 lo, hi;
    };
    const Vector3 gateHalf{3, 1, 0.1f};
    const Vector3 memberHalf{0.3f, 0.8f, 0.3f};  // the capsule's bounds
    std::vector<Box> gates;
    for (const Vector3& at : crowd.gatePos) gates.push_back({at - gateHalf, at + gateHalf});
    std::sort(gates.begin(), gates.end(), [](const Box& x, const Box& y) { return x.lo.z < y.lo.z; });
    std::vector<float> keys;
    float longest = 0;
    for (const Box& g : gates) {
        keys.push_back(g.lo.z);
        longest = std::max(longest, g.hi.z - g.lo.z);
    }
    long long contacts = 0;
    for (auto _ : state) {
        crowd.Move();
        contacts = 0;
        for (Transform* member : crowd.members) {
            const Vector3 p = member->position();
            const Vector3 lo = p - memberHalf, hi = p + memberHalf;
            std::size_t g = static_cast<std::size_t>(
                std::lower_bound(keys.begin(), keys.end(), lo.z - longest) - keys.begin());
            for (; g < gates.size() && keys[g] <= hi.z; ++g) {
                const Box& b = gates[g];
                contacts += b.hi.x >= lo.x && b.lo.x <= hi.x && b.hi.y >= lo.y && b.lo.y <= hi.y &&
                            b.hi.z >= lo.z && b.lo.z <= hi.z;
            }
        }
        benchmark::DoNotOptimize(contacts);
    }
    state.counters["contacts"] = static_cast<double>(contacts);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// {members, gates, under a crowd object}
#define PHYSICS_CASES                       \
    ArgNames({"members", "gates", "crowd"}) \
        ->Args({50, 50, 0})                 \
        ->Args({200, 50, 0})                \
        ->Args({2000, 50, 0})               \
        ->Args({200, 500, 0})               \
        ->Args({50, 50, 1})                 \
        ->Args({200, 50, 1})                \
        ->Args({2000, 50, 1})               \
        ->Args({200, 500, 1})
BENCHMARK(BM_PhysicsStep)->PHYSICS_CASES;
BENCHMARK(BM_AllPairsSpheres)->PHYSICS_CASES;
BENCHMARK(BM_SortedGatesFloor)->PHYSICS_CASES;

}  // namespace

BENCHMARK_MAIN();
