// The order of lifecycle callbacks: creation, activation, cloning, destruction,
// scene swaps with objects kept across loads, and the load-time hooks.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/platform/core/LifecycleProbe.h"
#include "tests/support/TempAssets.h"

using namespace platform;
using lifecycle::Journal;
using lifecycle::Probe;
using Lines = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives the test, so entries left by an earlier one are cleared here.
    void SetUp() override {
        lifecycle::RegisterProbe(engine);
        Journal().clear();
    }
    // Empties the journal as it returns it, so each check sees just the entries since the last
    // one.
    Lines Take() {
        Lines out = Journal();
        Journal().clear();
        return out;
    }
    Probe* AddProbe(SceneObject* o, const std::string& label, bool update = false) {
        return AddProbeTo(o, label, update);
    }
    static Probe* AddProbeTo(SceneObject* o, const std::string& label, bool update) {
        // The label must be set before the callbacks run, so build on an inactive object.
        bool was = o->activeFlag();
        o->SetActive(false);
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        p->update = update;
        // Drops what was journalled so far, such as OnDisable of other probes on the object.
        // Earlier entries are lost too, so check them before adding a probe.
        Journal().clear();
        // If the object was active, Awake and OnEnable run here and are journalled under the new
        // label.
        o->SetActive(was);
        return p;
    }
    Engine engine;
};

// The component is added to an active object, so Awake and OnEnable run inside AddComponent,
// before a label could be set; hence the default "probe". Start waits for the next frame and comes
// once, ahead of that frame's Update.
TEST_F(LifecycleTest, ActiveObjectGetsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    SceneObject* o = engine.CreateObject("a");
    auto* p = o->AddComponent<Probe>();
    p->update = true;
    EXPECT_EQ(Take(), (Lines{"probe.Awake", "probe.OnEnable"}));
    engine.RunFrame();
    EXPECT_EQ(Take(), (Lines{"probe.Start", "probe.Update", "probe.LateUpdate"}));
    engine.RunFrame();
    EXPECT_EQ(Take(), (Lines{"probe.Update", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstActivation) {
    SceneObject* o = engine.CreateObject("a");
    o->SetActive(false);
    o->AddComponent<Probe>();
    engine.RunFrame();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"probe.Awake", "probe.OnEnable"}));
    engine.RunFrame();
    // Update is called as well, but the probe journals it only when its update flag is set.
    EXPECT_EQ(Take(), (Lines{"probe.Start"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutSecondAwakeOrStart) {
    SceneObject* parent = engine.CreateObject("parent");
    SceneObject* child = engine.CreateObject("child");
    child->transform()->SetParent(parent->transform());
    AddProbe(parent, "p");
    AddProbe(child, "c");
    engine.RunFrame();
    Take();
    parent->SetActive(false);
    // The child keeps its own flag, but counts as inactive while its parent is. That is why
    // switching the parent back on is enough to enable the child again.
    EXPECT_FALSE(child->activeInTree());
    EXPECT_TRUE(child->activeFlag());
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    parent->SetActive(true);
    engine.RunFrame();
    // The frame has run by now, so a second Start would show here.
    EXPECT_EQ(Take(), (Lines{"p.OnEnable", "c.OnEnable"}));
}

// Awake depends on the object being active and not on the enabled flag; OnEnable and Start need
// both.
TEST_F(LifecycleTest, DisabledBehaviourIsNotStartedUntilEnabled) {
    SceneObject* o = engine.CreateObject("a");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    p->set_enabled(false);
    o->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Lines{"probe.Awake"}));
    p->set_enabled(true);
    EXPECT_EQ(Take(), (Lines{"probe.OnEnable"}));
    engine.RunFrame();
    EXPECT_EQ(Take(), (Lines{"probe.Start"}));
}

TEST_F(LifecycleTest, DestroyDuringAFrameIsCarriedOutAtItsEnd) {
    SceneObject* o = engine.CreateObject("a");
    Probe* p = AddProbe(o, "victim");
    SceneObject* child = engine.CreateObject("child");
    child->transform()->SetParent(o->transform());
    AddProbe(child, "child");
    // References notice when their target is destroyed, so they can be asked afterwards, where the
    // raw pointers o and p would dangle.
    Ref<SceneObject> ref(o);
    Ref<Probe> probeRef(p);
    engine.RunFrame();
    Take();

    // Called between frames, so it is the end of the next frame that carries it out.
    engine.Destroy(o);
    EXPECT_TRUE(ref.IsAlive()) << "destruction waits for the end of the frame";
    engine.RunFrame();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(probeRef.IsAlive());
    EXPECT_EQ(probeRef.Lock(), nullptr);
    // The whole tree is disabled before any of it is destroyed, parent before child in both
    // passes.
    EXPECT_EQ(Take(), (Lines{"victim.OnDisable", "child.OnDisable", "victim.OnDestroy", "child.OnDestroy"}));
}

// The time adds up over the calls: 0.4 is still short of the 0.5 second delay, 0.4 + 0.2 = 0.6 is
// past it.
TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    SceneObject* o = engine.CreateObject("a");
    Ref<SceneObject> ref(o);
    engine.Destroy(o, 0.5f);
    engine.AdvanceSeconds(0.4f);
    EXPECT_TRUE(ref.IsAlive());
    engine.AdvanceSeconds(0.2f);
    EXPECT_FALSE(ref.IsAlive());
}

// OnDestroy is paired with Awake: an object that was never active got no Awake, so it is removed
// silently.
TEST_F(LifecycleTest, NeverAwakenedBehaviourGetsNoDestroyCallback) {
    SceneObject* o = engine.CreateObject("a");
    o->SetActive(false);
    o->AddComponent<Probe>();
    engine.Destroy(o);
    engine.RunFrame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, CloneIsBuiltWholeBeforeItsCallbacksAndReferencesPointIntoTheCopy) {
    SceneObject* root = engine.CreateObject("root");
    root->SetActive(false);
    auto* rp = root->AddComponent<Probe>();
    rp->label = "root";
    SceneObject* child = engine.CreateObject("child");
    child->transform()->SetParent(root->transform());
    auto* cp = child->AddComponent<Probe>();
    cp->label = "child";
    // Points from the child up to the root's probe, which lies inside the tree to be cloned; the
    // checks at the end follow this reference in the copy.
    cp->other = rp;

    SceneObject* clone = engine.Instantiate(root);
    EXPECT_TRUE(Take().empty()) << "an inactive original gives an inactive clone";
    clone->SetActive(true);
    // Activation goes object by object, so the root is awake and enabled before the child's Awake.
    // The labels show that the fields were copied before the first callback.
    EXPECT_EQ(Take(), (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(clone->name(), "root(Clone)");
    Probe* clonedChild = clone->GetComponentInChildren<Probe>(true);
    ASSERT_NE(clonedChild, nullptr);
    // The parent's component comes first, so probes[0] is the root's and probes[1] the child's.
    auto probes = clone->GetComponentsInChildren<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[1]->other.Lock(), probes[0]) << "a reference inside the copy points into the copy";
    EXPECT_NE(probes[1]->other.Lock(), rp);
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryLiveBehaviour) {
    AddProbe(engine.CreateObject("a"), "a");
    Probe* b = AddProbe(engine.CreateObject("b"), "b");
    // Pause and quit reach a disabled behaviour too, unlike the per-frame callbacks.
    b->set_enabled(false);
    Take();
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.SendApplicationQuit();
    // The second quit has no effect: the expected journal holds a single Quit per probe.
    engine.SendApplicationQuit();
    EXPECT_EQ(Take(), (Lines{"a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Quit", "b.Quit"}));
}

TEST_F(LifecycleTest, CallbackExceptionIsLoggedAndTheFrameGoesOn) {
    // Adding a component by its C++ type needs no registration; that is for types named in data.
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    // Created first, so its Update throws before the probe's turn in the same pass.
    engine.CreateObject("t")->AddComponent<Thrower>();
    AddProbe(engine.CreateObject("a"), "a", true);
    // Drops the Awake and OnEnable of the probe, leaving the entries of the frame alone.
    Take();
    engine.RunFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
}

// ----------------------------------------------------------------- scenes

constexpr const char* kSceneA = R"({"objects": [
  {"id": 1, "name": "A1", "components": [{"type": "Probe", "fields": {"label": "a1"}}]},
  {"id": 2, "name": "Keep", "components": [{"type": "Probe", "fields": {"label": "keep"}}]}
]})";
// B2 is inactive and so gives no callbacks on load, but its reference must still be resolved. The
// ids repeat those of scene A: they count within one document, so both scenes can be loaded
// together.
constexpr const char* kSceneB = R"({"objects": [
  {"id": 1, "name": "B1", "components": [{"type": "Probe", "fields": {"label": "b1"}}]},
  {"id": 2, "name": "B2", "active": false, "parent": 1,
   "components": [{"type": "Probe", "fields": {"label": "b2", "other": {"ref": 1, "component": "Probe"}}}]}
]})";

TEST(SceneLoad, SingleLoadSwapsScenesKeepsKeptObjectsAndAnnouncesBeforeStart) {
    testsupport::TempAssets assets;
    assets.Scene("A", kSceneA);
    assets.Scene("B", kSceneB);
    Engine engine(EngineOptions{assets.root()});
    lifecycle::RegisterProbe(engine);
    Journal().clear();
    engine.AddBeforeFirstSceneHook([] { Journal().push_back("hook.before"); });
    engine.AddAfterFirstSceneHook([] { Journal().push_back("hook.after"); });
    engine.AddSceneLoadedListener(
        [](const Scene& s, LoadSceneMode) { Journal().push_back("loaded." + s.name); });

    ASSERT_TRUE(engine.LoadScene("A"));
    // Without this the swap to B would destroy the object along with the rest of scene A.
    engine.KeepAcrossSceneLoads(engine.Find("Keep"));
    engine.RunFrame();
    // The first hook runs before any object of the scene exists, the last one after the loaded
    // listeners. Start waits for the first frame, so listeners can still prepare the objects.
    EXPECT_EQ(Journal(), (Lines{"hook.before", "a1.Awake", "a1.OnEnable", "keep.Awake", "keep.OnEnable",
                                "loaded.A", "hook.after", "a1.Start", "keep.Start"}));
    Journal().clear();

    ASSERT_TRUE(engine.LoadScene("B"));
    // Called outside a frame, the load acts at once: the old scene is gone before the new one
    // awakes. The hooks don't run a second time, and the kept probe gets no callback.
    EXPECT_EQ(Journal(), (Lines{"a1.OnDisable", "a1.OnDestroy", "b1.Awake", "b1.OnEnable", "loaded.B"}));
    Journal().clear();
    engine.RunFrame();
    EXPECT_EQ(Journal(), (Lines{"b1.Start"}));
    EXPECT_NE(engine.Find("Keep"), nullptr);
    EXPECT_EQ(engine.Find("A1"), nullptr);
    EXPECT_EQ(engine.activeScene().name, "B");
    SceneObject* b1 = engine.Find("B1");
    ASSERT_NE(b1, nullptr);
    Probe* b2 = b1->GetComponentInChildren<Probe>(true);
    // The argument includes inactive objects; without it B2 would be left out and the size would
    // be 1.
    auto all = b1->GetComponentsInChildren<Probe>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->other.Lock(), all[0]);
    (void)b2;
}

TEST(SceneLoad, AsyncLoadReportsProgressHoldsActivationAndCompletesOverFrames) {
    testsupport::TempAssets assets;
    assets.Scene("A", kSceneA);
    Engine engine(EngineOptions{assets.root()});
    lifecycle::RegisterProbe(engine);
    auto op = engine.LoadSceneAsync("A");
    // Holds the load just before its objects are created; without it the load could finish during
    // the five frames below.
    op->allowSceneActivation = false;
    bool completed = false;
    // Captures a local by reference, so the operation must complete, or be dropped, before the
    // test returns.
    op->completed = [&](SceneLoadOperation&) { completed = true; };
    EXPECT_FALSE(op->isDone());
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    // While activation is held, progress stops at 0.9 however many frames pass, and no object of
    // the scene can be found.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.Find("A1"), nullptr);
    op->allowSceneActivation = true;
    // One frame is enough to activate a load that was waiting, and it also calls the completed
    // callback.
    engine.RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(engine.Find("A1"), nullptr);
}

TEST(SceneLoad, AdditiveLoadKeepsTheActiveScene) {
    testsupport::TempAssets assets;
    assets.Scene("A", kSceneA);
    assets.Scene("B", kSceneB);
    Engine engine(EngineOptions{assets.root()});
    lifecycle::RegisterProbe(engine);
    ASSERT_TRUE(engine.LoadScene("A"));
    ASSERT_TRUE(engine.LoadScene("B", LoadSceneMode::Additive));
    // The added scene joins the loaded ones without becoming the active scene, and the objects of
    // A stay.
    EXPECT_EQ(engine.activeScene().name, "A");
    EXPECT_NE(engine.Find("A1"), nullptr);
    EXPECT_NE(engine.Find("B1"), nullptr);
    EXPECT_EQ(engine.loadedScenes().size(), 2u);
}

TEST(SceneLoad, LoadRequestedDuringAFrameIsCarriedOutAtTheSceneStep) {
    testsupport::TempAssets assets;
    assets.Scene("A", kSceneA);
    assets.Scene("B", kSceneB);
    Engine engine(EngineOptions{assets.root()});
    lifecycle::RegisterProbe(engine);
    ASSERT_TRUE(engine.LoadScene("A"));
    struct Loader : Behaviour {
        void Update() override {
            // Inside a frame this is a request: the old scene stays whole for the rest of the
            // pass, so A1 is still found on the next line.
            Engine::Require().LoadScene("B");
            sawOldScene = Engine::Require().Find("A1") != nullptr;
        }
        bool sawOldScene = false;
    };
    SceneObject* l = engine.CreateObject("loader");
    // The loader must survive the swap it asks for, because the test reads its flag after the
    // frame.
    engine.KeepAcrossSceneLoads(l);
    auto* loader = l->AddComponent<Loader>();
    engine.RunFrame();
    EXPECT_TRUE(loader->sawOldScene);
    // The swap was carried out within the same frame, so one RunFrame is enough.
    EXPECT_EQ(engine.activeScene().name, "B");
}

}  // namespace

namespace {

TEST(SceneLoad, ObjectQueuedForDestructionAndSwappedAwayIsDestroyedOnce) {
    testsupport::TempAssets assets;
    assets.Scene("A", kSceneA);
    assets.Scene("B", kSceneB);
    Engine engine(EngineOptions{assets.root()});
    lifecycle::RegisterProbe(engine);
    ASSERT_TRUE(engine.LoadScene("A"));
    engine.Destroy(engine.Find("A1"));  // queued for the end of the frame
    // Drops the callbacks of the first load, so only the swap and the frame after it are counted.
    Journal().clear();
    ASSERT_TRUE(engine.LoadScene("B"));  // destroys A1 at once
    engine.RunFrame();                   // the queued destruction finds it gone
    // Counts one line and doesn't compare the whole journal, which also holds callbacks of the
    // other probes. A count of 2 would mean that both the swap and the queue destroyed A1.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a1.OnDestroy"), 1);
}

}  // namespace
