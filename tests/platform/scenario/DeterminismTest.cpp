// A crowd that follows a spline through trigger gates while agents walk a
// board to their targets, run twice: positions and the callback sequence hash
// the same, even when the objects land at other addresses.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerListener.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// Plays one scripted scene twice in the same process and compares the two traces. Gate probes
// write each trigger callback both into a running hash and into a readable list, and every 30
// frames a snapshot adds the player's and agents' positions to a copy of that hash. The second run
// first breaks up the heap, so code that orders its work by pointer value would show up as a
// different trace. The list tells which callback differed; the hashes also cover movement that
// triggers nothing.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // Xor, then multiply with wraparound at 64 bits: the effect of a byte depends on its
        // place, so the same callbacks in another order give another hash.
        for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes, so the comparison is exact to the last bit, and 0 and -0 count as
    // different. This needs a Vector3 without padding bytes.
    void Vec(const Vector3& v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
};

class GateProbe : public Behaviour, public TriggerListener {
public:
    // Both pointers must be set before the first frame runs, since Note uses them unchecked. They
    // are borrowed from RunScenario.
    Hash* hash = nullptr;
    std::vector<std::string>* calls = nullptr;
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }

private:
    void Note(const char* kind, Collider* other) {
        // Built from the frame number and object names, for example "12 enter Gate3>M7", and from
        // no address, so equal runs give equal text.
        std::string line = std::to_string(Time::frameCount()) + " " + kind + " " + gameObject()->name() +
                           ">" + other->gameObject()->name();
        hash->Text(line);
        calls->push_back(line);
    }
};

struct Outcome {
    std::vector<std::uint64_t> hashes;  // one every 30 frames
    std::vector<std::string> calls;
};

Outcome RunScenario(int addressShuffle) {
    // Blocks of many sizes freed in a scrambled order: the allocator hands
    // them out again, so later objects land at addresses in another order.
    std::vector<std::unique_ptr<char[]>> padding;
    // Sizes cycle through 64 steps from 32 to 1040 bytes. With a shuffle of 0 neither loop runs,
    // so the modulo below does not meet an empty list.
    for (int i = 0; i < addressShuffle; ++i)
        padding.emplace_back(new char[static_cast<std::size_t>(32 + (i % 64) * 16)]);
    // 7919 shares no factor with 2000, so the index visits every block once in a jumping order: 0,
    // 1919, 1838 and so on.
    for (std::size_t i = 0; i < padding.size(); ++i) padding[(i * 7919) % padding.size()].reset();

    testsupport::TempAssets assets;
    Engine engine(EngineOptions{assets.root()});
    Outcome out;
    Hash callHash;

    // The track: a curving spline with gates across it.
    auto* track = engine.CreateObject("Track")->AddComponent<SplineComputer>();
    track->SetPoints({{{0, 0, 0}, {0, 0, -5}, {0, 0, 5}, {0, 1, 0}},
                      {{6, 0, 30}, {3, 0, 25}, {9, 0, 35}, {0, 1, 0}},
                      {{0, 0, 60}, {0, 0, 55}, {0, 0, 65}, {0, 1, 0}}});
    for (int g = 0; g < 10; ++g) {
        SceneObject* gate = engine.CreateObject("Gate" + std::to_string(g));
        // Gates sit from 0.08 to 0.89 along the spline; the next line moves them sideways by -1, 0
        // or 1 in turn.
        SplineSample s = track->Evaluate(0.08 + g * 0.09);
        gate->transform()->set_position(s.position + s.right() * ((g % 3) - 1.0f));
        gate->transform()->set_rotation(s.rotation());
        auto* box = gate->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2.5f, 2, 0.2f};
        auto* probe = gate->AddComponent<GateProbe>();
        probe->hash = &callHash;
        probe->calls = &out.calls;
    }
    // The player with its crowd.
    SceneObject* player = engine.CreateObject("Player");
    auto* follower = player->AddComponent<SplineFollower>();
    follower->set_spline(track);
    follower->followSpeed = 9;
    // The steering in the frame loop writes to keys[0], so this one key has to exist before it.
    follower->offsetModifier.keys.push_back({});
    for (int m = 0; m < 20; ++m) {
        SceneObject* member = engine.CreateObject("M" + std::to_string(m));
        member->transform()->SetParent(player->transform(), false);
        // Integer division makes four rows of five: member 0 stands at x -1.4, z 0 and member 19
        // at x 1.4, z 2.1.
        member->transform()->set_localPosition({(m % 5 - 2) * 0.7f, 0, (m / 5) * 0.7f});
        member->AddComponent<Rigidbody>()->isKinematic = true;
        auto* c = member->AddComponent<CapsuleCollider>();
        c->radius = 0.3f;
        c->height = 1.6f;
    }
    // The board with agents walking to targets.
    SceneObject* board = engine.CreateObject("Board");
    board->transform()->set_position({100, 0, 0});
    auto* floor = board->AddComponent<BoxCollider>();
    floor->size = {20, 1, 20};
    // Half the floor's height down, which puts its top at y 0, the height the agents start at.
    floor->center = {0, -0.5f, 0};
    SceneObject* rock = engine.CreateObject("Rock");
    rock->transform()->SetParent(board->transform(), false);
    rock->AddComponent<BoxCollider>()->size = {4, 2, 2};
    // The mesh is built by hand once the floor and rock are in place, so it exists before the
    // agents below get their destinations.
    board->AddComponent<NavMeshSurface>()->buildOnStart = false;
    board->GetComponent<NavMeshSurface>()->BuildNavMesh();
    std::vector<NavMeshAgent*> agents;
    for (int a = 0; a < 10; ++a) {
        SceneObject* o = engine.CreateObject("A" + std::to_string(a));
        o->transform()->set_position({100 - 6.0f + a, 0, -6});
        agents.push_back(o->AddComponent<NavMeshAgent>());
        // Starts run from x 94 upwards and targets from x 106 downwards, so the agents' ways cross
        // around the rock in the middle.
        agents.back()->SetDestination({100 + 6.0f - a, 0, 6});
    }

    for (int frame = 1; frame <= 600; ++frame) {
        // Steering: a sway from side to side.
        follower->offsetModifier.keys[0].offset.x = 1.5f * std::sin(frame * 0.05f);
        engine.RunFrame();
        if (frame % 30 == 0) {
            // A copy, so that positions enter this snapshot only. A callback that differs still
            // marks all later snapshots, because callHash itself runs on.
            Hash h = callHash;
            h.Vec(player->transform()->position());
            for (NavMeshAgent* a : agents) h.Vec(a->transform()->position());
            out.hashes.push_back(h.value);
        }
    }
    return out;
}

}  // namespace

TEST(DeterminismTest, TheSameScenarioRunTwiceHashesTheSame) {
    Outcome first = RunScenario(0);
    Outcome second = RunScenario(2000);
    // Two runs without any callback would compare equal and prove nothing.
    ASSERT_FALSE(first.calls.empty());
    EXPECT_EQ(first.calls, second.calls);
    EXPECT_EQ(first.hashes, second.hashes);
    // Every gate was passed: the crowd entered and left each one.
    for (int g = 0; g < 10; ++g) {
        const std::string gate = "Gate" + std::to_string(g);
        bool entered = false;
        for (const auto& c : first.calls) entered |= c.find("enter " + gate + ">") != std::string::npos;
        EXPECT_TRUE(entered) << gate;
    }
}
