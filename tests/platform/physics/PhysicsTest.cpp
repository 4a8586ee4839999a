// Physics: trigger enter, stay and exit per pair, layers and the collision
// matrix from engine data, raycasts and sphere overlaps, falling bodies, and
// colliders that leave during callbacks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerListener.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// Builds small scenes, runs the engine frame by frame and checks what physics reports: trigger
// callbacks, ray and sphere queries, and body motion. Recorder components turn callbacks into
// strings in this shared list, which tests compare by count or by order. Callbacks come from fixed
// steps of 0.02 s, not from frames: at 60 frames per second a fresh engine fits one step into two
// frames and two into three. So a test must run enough frames between a change and its check. The
// list outlives a single test, so it is cleared before each new round of counting.
std::vector<std::string> g_calls;

// Writes "enter A>B" for a callback on A about B.
class Recorder : public Behaviour, public TriggerListener {
public:
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerStay(Collider* other) override { Note("stay", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }
    // Optional hook, run after the call is recorded, so a test can change the scene from inside a
    // callback and still find that callback in the list.
    std::function<void(const std::string&, Collider*)> onCall;

private:
    void Note(const std::string& kind, Collider* other) {
        g_calls.push_back(kind + " " + gameObject()->name() + ">" + other->gameObject()->name());
        // An empty std::function throws when called, and most recorders have no hook.
        if (onCall) onCall(kind, other);
    }
};

// Compares whole strings, so "enter A>G" does not also count "enter A>G2". Each comparison adds 0
// or 1.
int Count(const std::string& call) {
    int n = 0;
    for (const auto& c : g_calls) n += c == call;
    return n;
}

class PhysicsTest : public ::testing::Test {
protected:
    // Covers only tests that use this fixture; plain TEST cases that read the list clear it
    // themselves.
    void SetUp() override { g_calls.clear(); }

    // A member: a kinematic capsule (radius 0.5, height 2) with a recorder.
    SceneObject* Member(const std::string& name, Vector3 at, int layer = 0) {
        SceneObject* o = engine.CreateObject(name);
        o->set_layer(layer);
        o->transform()->set_position(at);
        // Kinematic, so gravity does not pull the member away from where the test puts it. The
        // body is also what makes contacts report at all: two colliders without one send nothing.
        o->AddComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<CapsuleCollider>();
        o->AddComponent<Recorder>();
        return o;
    }
    // A gate: a thin trigger box across the z axis.
    SceneObject* Gate(const std::string& name, Vector3 at, int layer = 0) {
        SceneObject* o = engine.CreateObject(name);
        o->set_layer(layer);
        o->transform()->set_position(at);
        auto* box = o->AddComponent<BoxCollider>();
        // Full edge lengths, not half extents: at z = 5 the gate fills 4.95 to 5.05. A member of
        // radius 0.5 therefore touches it from about z = 4.45 to 5.55.
        box->size = {4, 2, 0.1f};
        box->isTrigger = true;
        o->AddComponent<Recorder>();
        return o;
    }

    // Must stay declared before the engine, which takes its root path from here. Members are
    // destroyed in reverse order, so the engine also goes before the assets.
    testsupport::TempAssets assets;
    Engine engine{EngineOptions{assets.root()}};
};

}  // namespace

TEST_F(PhysicsTest, CrossingATriggerEntersOnceAndExitsOnceAtEverySpeed) {
    // From a walk to far beyond what a run needs: from 100 units per second on
    // a step moves farther than the member is wide and the gate is thick.
    for (float speed : {1.0f, 4.0f, 12.0f, 30.0f, 50.0f, 100.0f, 200.0f}) {
        SCOPED_TRACE(speed);
        // The names M and G are used again at every speed, so calls left from the previous round
        // would be counted twice.
        g_calls.clear();
        SceneObject* member = Member("M", {0, 0, 0});
        SceneObject* gate = Gate("G", {0, 0, 5});
        // The cap of 720 frames just lets the slowest case arrive: at speed 1 a frame moves 1/60,
        // so 720 frames cover 12 units. At 200 a frame moves 3.33 and the loop ends after 4
        // frames.
        for (int frame = 0; frame < 60 * 12 && member->transform()->position().z < 12; ++frame) {
            member->transform()->Translate({0, 0, speed / 60.0f});
            engine.RunFrame();
        }
        // The last move may not have been seen by a fixed step yet. Three frames last 0.05 s, so
        // at least two more steps run before counting.
        engine.RunFrames(3);
        EXPECT_EQ(Count("enter M>G"), 1);
        EXPECT_EQ(Count("enter G>M"), 1);
        EXPECT_EQ(Count("exit M>G"), 1);
        EXPECT_EQ(Count("exit G>M"), 1);
        // Every call on the member comes with the matching one on the gate.
        EXPECT_EQ(Count("stay M>G"), Count("stay G>M"));
        // Removed at once rather than at the end of a frame, so the next speed starts with a
        // single member and a single gate.
        engine.DestroyImmediate(member);
        engine.DestroyImmediate(gate);
    }
}

TEST_F(PhysicsTest, CallbacksRunInCreationOrderEnterBeforeStayBeforeExit) {
    SceneObject* a = Member("A", {0, 0, 0});
    Gate("G1", {0, 0, 0});
    Gate("G2", {0, 0, 0.2f});
    engine.RunFrames(3);  // two fixed steps: enter, then stay
    // The capsule reaches from z = -0.5 to 0.5, so both gates touch it in the first step. Each
    // pair reports to both sides before the next pair starts.
    std::vector<std::string> expected{"enter A>G1", "enter G1>A", "enter A>G2", "enter G2>A"};
    ASSERT_GE(g_calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 4), expected);
    EXPECT_EQ(g_calls[4], "stay A>G1");
    g_calls.clear();
    a->transform()->set_position({0, 0, 50});
    // One frame is enough here: it is the fourth, which brings the time to about 0.067 s, past the
    // third fixed step at 0.06 s.
    engine.RunFrame();
    // Compares the whole list, so a stay sent in the step that ends the contact would fail the
    // test.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"exit A>G1", "exit G1>A", "exit A>G2", "exit G2>A"}));
}

// Many pairs at once come in the order of their colliders' creation, each
// member's pairs together, even when the later gate lies first along the way.
TEST_F(PhysicsTest, ManyPairsRunInTheCreationOrderOfTheirColliders) {
    std::vector<SceneObject*> members;
    // Alternating signs place M0 to M7 at x = 0, 0.1, -0.2, 0.3, -0.4, 0.5, -0.6 and 0.7. Creation
    // order thus differs from order along x, and a result sorted by position would be noticed.
    for (int i = 0; i < 8; ++i)
        members.push_back(Member("M" + std::to_string(i), {(i % 2 ? 1 : -1) * 0.1f * i, 0, 0}));
    // G1 is created first but lies at the higher z, so sorting along z would put G2 before it.
    // Both are within the capsules' radius of 0.5.
    Gate("G1", {0, 0, 0.3f});
    Gate("G2", {0, 0, -0.3f});
    g_calls.clear();
    engine.RunFrames(2);  // one fixed step
    // Grows to 32 entries: 8 members, 2 gates and 2 directions. No stay belongs here, since only
    // the first step has run.
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) {
        const std::string m = "M" + std::to_string(i);
        for (const char* g : {"G1", "G2"})
            expected.insert(expected.end(), {"enter " + m + ">" + g, std::string("enter ") + g + ">" + m});
    }
    EXPECT_EQ(g_calls, expected);
}

// Only colliders whose transforms changed are worked out again at a step; the
// others must still follow a moved parent, a moved trigger, and a collider
// whose own size, centre or trigger flag changed while it stood still.
TEST_F(PhysicsTest, ContactsFollowWhatChangedWithoutAMoveOfItsOwn) {
    SceneObject* crowd = engine.CreateObject("Crowd");
    SceneObject* member = Member("M", {0, 0, 0});
    // With false the local position is kept. Crowd stands at the origin, so the member stays
    // there, and from now on it moves only through its parent.
    member->transform()->SetParent(crowd->transform(), false);
    SceneObject* gate = Gate("G", {0, 0, 5});
    auto* box = gate->GetComponent<BoxCollider>();
    const std::string enter = "enter M>G", exit = "exit M>G";
    struct Case {
        const char* what;
        std::function<void()> change;
        // Refers to one of the two strings above, which must outlive the table.
        const std::string& expected;
    };
    // The cases form a chain, each starting from the state the one before left behind, with enter
    // and exit alternating. Reordering or removing one changes what the following ones should
    // report.
    const Case cases[] = {
        {"the member's parent moved onto the gate",
         [&] {
             crowd->transform()->set_position({0, 0, 5});
         },
         enter},
        {"the gate moved away",
         [&] {
             gate->transform()->set_position({0, 0, 20});
         },
         exit},
        {"the gate grew back over the member",
         [&] {
             // Around z = 20 a depth of 40 reaches from 0 to 40, which takes in the member at z =
             // 5.
             box->size = {4, 2, 40};
         },
         enter},
        {"the gate's size shrank again",
         [&] {
             box->size = {4, 2, 0.1f};
         },
         exit},
        {"the gate's centre moved onto the member",
         [&] {
             // The centre is an offset from the gate's own position: 20 - 15 puts the thin box at
             // z = 5, on the member.
             box->center = {0, 0, -15};
         },
         enter},
        {"the gate stopped being a trigger", [&] { box->isTrigger = false; }, exit},
        {"the gate is a trigger again", [&] { box->isTrigger = true; }, enter},
        {"the gate moved to a layer the member's does not touch", [&] { gate->set_layer(5); }, exit},
        {"the gate is back on a touching layer", [&] { gate->set_layer(0); }, enter},
    };
    // Both objects start on layer 0, so this has no effect until the gate is moved to layer 5.
    Physics::IgnoreLayerCollision(0, 5, true);
    engine.RunFrames(3);
    // Member and gate start 5 apart. A call here would mean the chain does not begin from
    // separation.
    ASSERT_TRUE(g_calls.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        c.change();
        engine.RunFrames(3);
        ASSERT_FALSE(g_calls.empty());
        // Only the first call is compared, because the same change also reports to the gate, and
        // after an enter the next step adds stays.
        EXPECT_EQ(g_calls.front(), c.expected);
    }
}

// Both boxes sit at the origin and overlap, and one is a trigger, but neither has a Rigidbody.
// Three frames would be enough for enter and stay if the pair counted.
TEST_F(PhysicsTest, StaticCollidersWithoutBodiesSendNothing) {
    SceneObject* o = engine.CreateObject("Solid");
    o->AddComponent<BoxCollider>();
    o->AddComponent<Recorder>();
    Gate("G", {0, 0, 0});
    engine.RunFrames(3);
    EXPECT_TRUE(g_calls.empty());
}

TEST(PhysicsLayersTest, TheCollisionMatrixOfEngineDataMasksLayerPairs) {
    testsupport::TempAssets assets;
    // A layer's number is its index in the list, so Crowd is 8, Gate 9 and Board 10. The ignored
    // pairs use those numbers.
    assets.Resource("PhysicsSettings", R"({ "type": "PhysicsSettings", "fields": {
        "layers": ["Default", "", "", "", "", "", "", "", "Crowd", "Gate", "Board"],
        "ignoredPairs": [ { "layerA": 8, "layerB": 10 }, { "layerA": 9, "layerB": 9 } ] } })");
    Engine engine{EngineOptions{assets.root()}};
    RegisterPhysicsTypes(engine.registry());
    EXPECT_EQ(LayerMask::NameToLayer("Gate"), 9);
    EXPECT_EQ(LayerMask::LayerToName(10), "Board");
    // The unknown name "Nope" adds no bit: 256 + 1024 = 1280.
    EXPECT_EQ(LayerMask::GetMask({"Crowd", "Board", "Nope"}), (1 << 8) | (1 << 10));

    struct Case {
        int memberLayer, gateLayer;
        bool touches;
    };
    // The rows 8/10 and 10/8 check that one entry works in both directions, 9/9 that a layer can
    // ignore itself, and 8/8 and 0/10 that neighbours of an ignored pair still touch.
    for (Case c : std::vector<Case>{{0, 0, true},
                                    {8, 9, true},
                                    {8, 10, false},
                                    {10, 8, false},
                                    {9, 9, false},
                                    {8, 8, true},
                                    {0, 10, true}}) {
        SCOPED_TRACE(std::to_string(c.memberLayer) + "/" + std::to_string(c.gateLayer));
        g_calls.clear();
        // Both objects stay at the origin and overlap, so the layers alone decide. Only M carries
        // a recorder, so calls are seen from its side only.
        SceneObject* m = engine.CreateObject("M");
        m->set_layer(c.memberLayer);
        m->AddComponent<Rigidbody>()->isKinematic = true;
        m->AddComponent<SphereCollider>();
        m->AddComponent<Recorder>();
        SceneObject* g = engine.CreateObject("G");
        g->set_layer(c.gateLayer);
        g->AddComponent<BoxCollider>()->isTrigger = true;
        engine.RunFrames(3);
        EXPECT_EQ(Count("enter M>G") == 1, c.touches);
        // A masked pair must send no call of any kind, not merely miss its enter.
        EXPECT_EQ(g_calls.empty(), !c.touches);
        engine.DestroyImmediate(m);
        engine.DestroyImmediate(g);
    }
    // Changed at run time, the matrix applies at the next step.
    Physics::IgnoreLayerCollision(0, 0, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 0));
    g_calls.clear();
    SceneObject* m = engine.CreateObject("M");
    m->AddComponent<Rigidbody>()->isKinematic = true;
    m->AddComponent<SphereCollider>();
    m->AddComponent<Recorder>();
    engine.CreateObject("G")->AddComponent<BoxCollider>()->isTrigger = true;
    // Two frames last 0.033 s, so at least one fixed step falls into them.
    engine.RunFrames(2);
    EXPECT_TRUE(g_calls.empty());
    // The shapes already overlap, so lifting the mask is enough to bring the enter, without a
    // move.
    Physics::IgnoreLayerCollision(0, 0, false);
    engine.RunFrames(2);
    EXPECT_EQ(Count("enter M>G"), 1);
}

TEST(PhysicsLayersTest, BadSettingsAreLoggedAndDefaultsUsed) {
    testsupport::TempAssets assets;
    assets.Resource("PhysicsSettings", R"({ "type": "PhysicsSettings", "fields": {
        "ignoredPairs": [ { "layerA": 3, "layerB": 40 } ] } })");
    Engine engine{EngineOptions{assets.root()}};
    RegisterPhysicsTypes(engine.registry());
    // Capturing starts before the physics world is first asked about layers, so a message written
    // while it reads the settings is caught.
    LogCapture log;
    // The bad entry names layer 3, yet only that entry is dropped: layer 3 still collides with
    // itself.
    EXPECT_TRUE(engine.Module<PhysicsWorld>().LayersCollide(3, 3));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Physics settings: ignored layer pair (3, 40) is out of range 0-31, skipped"));
    // The data gives no layer list, so this name comes from the defaults.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST_F(PhysicsTest, RaycastFromAScreenPointPicksTheNearestColliderOfTheMask) {
    RegisterRenderTypes(engine.registry());
    Screen::SetResolution(1080, 1920);
    SceneObject* cam = engine.CreateObject("Cam");
    cam->set_tag("MainCamera");
    cam->transform()->set_position({2, 20, 3});
    cam->transform()->set_eulerAngles({90, 0, 0});  // looking straight down
    cam->AddComponent<Camera>();
    // The boxes keep their default edge of 1, so each top lies 0.5 above y. Seen from the camera
    // at y = 20, the lid's top at 4.5 is 15.5 away, the cell's 17.5 and the ground's 19.5.
    auto box = [&](const std::string& name, float y, int layer, bool trigger) {
        SceneObject* o = engine.CreateObject(name);
        o->set_layer(layer);
        o->transform()->set_position({2, y, 3});
        auto* b = o->AddComponent<BoxCollider>();
        b->isTrigger = trigger;
        return o;
    };
    box("Ground", 0, 0, false);
    box("Cell", 2, 8, false);
    box("Lid", 4, 9, true);
    engine.RunFrame();
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    // Going to the screen and back gives a ray through a known world point, straight below the
    // camera, without hard-coding pixels.
    Ray ray = main->ScreenPointToRay(main->WorldToScreenPoint({2, 0, 3}));

    struct Case {
        std::int32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // The first two rows differ only in trigger handling: with triggers ignored the ray passes
    // through the lid to the cell. The last mask holds a layer that no box uses.
    for (Case c : std::vector<Case>{{Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "Lid", 15.5f},
                                    {Physics::kAllLayers, QueryTriggerInteraction::Ignore, "Cell", 17.5f},
                                    {1 << 8, QueryTriggerInteraction::UseGlobal, "Cell", 17.5f},
                                    {1 << 0, QueryTriggerInteraction::UseGlobal, "Ground", 19.5f},
                                    {1 << 5, QueryTriggerInteraction::UseGlobal, nullptr, 0}}) {
        RaycastHit hit;
        bool found = Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        // The ray starts on the near plane, so that distance is added back to measure from the
        // camera.
        EXPECT_NEAR(hit.distance + main->nearClipPlane, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
    // A short ray stops before the ground.
    RaycastHit hit;
    // The mask 1 is layer 0, the ground, whose top is 19.5 below the camera, well past a length of
    // 10.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 10, 1));
    // Queries see a transform moved since the last step.
    engine.Find("Cell")->transform()->set_position({2, 3, 3});
    // No frame has run since the move, yet the hit must be on the new top, 3 + 0.5 = 3.5.
    ASSERT_TRUE(Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), 1 << 8));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereListsTouchingCollidersOfTheMaskInCreationOrder) {
    for (int i = 0; i < 6; ++i) {
        SceneObject* o = engine.CreateObject("S" + std::to_string(i));
        o->set_layer(i % 2 == 0 ? 8 : 9);
        // S0 to S5 stand at x = 5 down to 0, so creation order is the reverse of order along x.
        o->transform()->set_position({static_cast<float>(5 - i), 0, 0});
        o->AddComponent<SphereCollider>()->radius = 0.5f;
    }
    std::vector<std::string> names;
    // Touching is enough: 1.6 + 0.5 = 2.1 reaches centres up to 2.1 away. S0 and S4 are 2 from x =
    // 3 and count; S5 is 3 away and does not.
    for (Collider* c : Physics::OverlapSphere({3, 0, 0}, 1.6f)) names.push_back(c->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"S0", "S1", "S2", "S3", "S4"}));
    names.clear();
    for (Collider* c : Physics::OverlapSphere({3, 0, 0}, 1.6f, 1 << 8))
        names.push_back(c->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"S0", "S2", "S4"}));
    EXPECT_TRUE(Physics::OverlapSphere({3, 10, 0}, 1).empty());
}

TEST_F(PhysicsTest, AFreedBodyFallsUnderGravityAlongItsFreeAxes) {
    SceneObject* o = engine.CreateObject("Body");
    o->transform()->set_position({1, 10, 0});
    auto* body = o->AddComponent<Rigidbody>();
    // Frozen on every axis, the body must hold its height for a full second of gravity.
    body->constraints = RigidbodyConstraints::FreezeAll;
    o->AddComponent<CapsuleCollider>();
    engine.AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(o->transform()->position().y, 10);
    body->constraints = RigidbodyConstraints::None;
    // The sum is 1275, a fall of about 5.00. The exact parabola gives 4.905 and one step too few
    // about 4.81, so the tolerance of 0.05 tells both apart.
    engine.AdvanceSeconds(1);
    // Semi-implicit steps of 0.02 s: 9.81 x 0.02^2 x (1 + 2 + ... + 50).
    EXPECT_NEAR(o->transform()->position().y, 10 - 9.81f * 0.0004f * 1275, 0.05f);
    EXPECT_FLOAT_EQ(o->transform()->position().x, 1);
    // By now the body falls at about 9.8 units per second. Turning kinematic must stop it at once,
    // not just end the acceleration.
    body->isKinematic = true;
    float y = o->transform()->position().y;
    engine.AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(o->transform()->position().y, y);
}

TEST_F(PhysicsTest, ADestroyedOrDeactivatedColliderSendsNoFurtherCallbacks) {
    SceneObject* a = Member("A", {0, 0, 0});
    SceneObject* b = Member("B", {0, 0, 0.3f});
    Gate("G", {0, 0, 0});
    engine.RunFrames(3);
    EXPECT_GE(Count("stay A>G"), 1);
    engine.Destroy(a);
    b->SetActive(false);
    engine.RunFrame();  // the destruction is carried out at the end of this frame
    // Cleared after the frame that carries out the removal, so calls made during that frame are
    // not judged.
    g_calls.clear();
    engine.RunFrames(5);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g_calls.empty()) << g_calls.front();
    // Back again, the deactivated member enters anew.
    b->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(Count("enter B>G"), 1);
    EXPECT_EQ(Count("enter A>G"), 0);
}

TEST_F(PhysicsTest, ACallbackThatDeactivatesTheOtherSideStopsItsCallbacks) {
    Member("A", {0, 0, 0});
    SceneObject* g = Gate("G", {0, 0, 0});
    SceneObject* g2 = Gate("G2", {0, 0, 0});
    // The hook captures locals by reference, so it may run only while this test body is active.
    engine.Find("A")->GetComponent<Recorder>()->onCall = [&](const std::string& kind, Collider* other) {
        if (kind == "enter" && other->gameObject() == g) g2->SetActive(false);
    };
    // The pair with G comes first by creation order. A's enter switches G2 off in the middle of
    // the step: G still gets its matching call, while the waiting pair with G2 is dropped on both
    // sides.
    engine.RunFrames(3);
    EXPECT_EQ(Count("enter A>G"), 1);
    EXPECT_EQ(Count("enter G>A"), 1);
    EXPECT_EQ(Count("enter A>G2"), 0);
    EXPECT_EQ(Count("enter G2>A"), 0);
}

TEST_F(PhysicsTest, CollidersReadFromEngineData) {
    // Has to come before the scene is loaded, so the component type names in the data can be
    // resolved.
    RegisterPhysicsTypes(engine.registry());
    assets.Scene("Road", R"({ "objects": [
      { "id": 1, "name": "Crowd", "transform": { "localPosition": [0, 0, -3] },
        "components": [ { "type": "Rigidbody", "fields": { "isKinematic": true, "constraints": 126 } } ] },
      { "id": 2, "name": "Member", "parent": 1,
        "components": [ { "type": "CapsuleCollider", "fields": { "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0] } } ] },
      { "id": 3, "name": "Gate", "transform": { "localPosition": [0, 0, 2] },
        "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [6, 3, 0.2] } } ] } ] })");
    ASSERT_TRUE(engine.LoadScene("Road"));
    auto* capsule = engine.Find("Member")->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius, 0.3f);
    // The body sits on the parent and the collider on the child, so the search for a body must go
    // up the hierarchy.
    EXPECT_EQ(capsule->attachedRigidbody()->gameObject()->name(), "Crowd");
    EXPECT_EQ(capsule->attachedRigidbody()->constraints, RigidbodyConstraints::FreezeAll);
    engine.RunFrame();
    EXPECT_TRUE(engine.Module<PhysicsWorld>().Contacts().empty());
    // Moving the parent moves the member's collider into the gate.
    engine.Find("Crowd")->transform()->set_position({0, 0, 2});
    engine.RunFrame();
    // A pair is one contact, although its callbacks go to both sides. At z = 2 the capsule lies
    // inside the gate, which fills z = 1.9 to 2.1.
    ASSERT_EQ(engine.Module<PhysicsWorld>().Contacts().size(), 1u);
    EXPECT_NEAR(capsule->bounds().center.y, 0.9f, 1e-5f);
}
