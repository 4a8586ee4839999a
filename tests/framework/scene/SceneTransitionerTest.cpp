// The scene transitioner on the virtual clock: the order of its
// announcements, the minimum duration, progress, the boot-style case with the
// window already open, objects kept across the load, a refused second
// request, one-shot listeners, and a transition at time scale 0.

#include <gtest/gtest.h>

#include "framework/scene/SceneTransitioner.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/progress/Progressor.h"
#include "framework/ui/window/Window.h"
#include "framework/ui/window/WindowManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "reactive/SubscribeExtension.h"
#include "tests/support/TempAssets.h"

using namespace Morvane::SceneTransitionerSystem;
using platform::Engine;
using platform::Time;

namespace {

// Drives scene transitions frame by frame and compares what the transitioner announces with an
// expected journal. The fixture loads a Boot scene whose transitioner owns a loading window and a
// progress bar, then listeners write each event into the journal, with the times of load start and
// load done kept apart. A test requests a load, runs frames until the transition is over and
// checks journal, active scene and surviving objects. The transitioner, window manager and
// reactive system hold static state, so they are reset around each test.
constexpr const char* kBoot = R"({ "objects": [
  { "id": 1, "name": "Transitioner", "components": [
      { "type": "SceneTransitioner", "fields": {
          "window": { "ref": 2, "component": "Window" },
          "progressor": { "ref": 3, "component": "Progressor" },
          "minDuration": 1 } } ] },
  { "id": 2, "name": "Loading", "parent": 1, "active": false, "components": [
      { "type": "RectTransform" }, { "type": "Window", "fields": { "openDuration": 0, "closeDuration": 0 } } ] },
  { "id": 3, "name": "Bar", "parent": 1, "components": [ { "type": "Progressor" } ] },
  { "id": 4, "name": "BootOnly" }
] })";

// Prepares a running Boot scene with listeners attached. Tests that need the default transitioner
// create it themselves, since the one in Boot does not have isDefault set.
class SceneTransitionerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state is cleared before the engine is built, so listeners or windows of an
        // earlier test cannot reach this one.
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        Morvane::WindowSystem::WindowManager::ResetForTests();
        SceneTransitioner::ResetForTests();
        assets.Scene("Boot", kBoot);
        assets.Scene("Next", R"({ "objects": [ { "id": 1, "name": "NextOnly" } ] })");
        engine = std::make_unique<Engine>(platform::EngineOptions{assets.root()});
        // The types must be registered before the load, because the scene names its components by
        // these type names.
        Morvane::RegisterFrameworkUiTypes(engine->registry());
        RegisterSceneTransitionerTypes(engine->registry());
        Morvane::RxSystem::RegisterReactiveHooks(*engine);
        ASSERT_TRUE(engine->LoadScene("Boot"));
        engine->RunFrame();
        transitioner = engine->Find("Transitioner")->GetComponent<SceneTransitioner>();
        ASSERT_NE(transitioner, nullptr);
        // Listening starts after the first frame, so the journal holds only what the test itself
        // sets off.
        Listen();
    }
    void TearDown() override {
        // The listeners capture this fixture, so they are dropped before the engine goes down and
        // can no longer write to its members.
        SceneTransitioner::ResetForTests();
        engine.reset();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        Morvane::WindowSystem::WindowManager::ResetForTests();
    }
    void Listen() {
        // This subscription lives as long as its handle, which is why the handle is a member; the
        // events below take their listeners through Add and are emptied by the reset.
        start = Morvane::RxSystem::Subscribe(SceneTransitioner::Event::onTransitionStart,
                                             [this](const std::string& s) { Note("start:" + s); });
        SceneTransitioner::Event::onLoadStart.Add([this](const std::string& s) {
            Note("loadStart:" + s);
            // Real time is recorded, not game time, so the duration can be measured whatever the
            // time scale is.
            loadStartedAt = Time::realtimeSinceStartup();
        });
        SceneTransitioner::Event::onLoadDone.Add([this](const std::string& s) {
            Note("loadDone:" + s);
            loadDoneAt = Time::realtimeSinceStartup();
        });
        SceneTransitioner::Event::onTransitionEnd.Add([this](const std::string& s) { Note("end:" + s); });
        SceneTransitioner::Event::onProgressChanged.Add([this](const float& p) { progress.push_back(p); });
    }
    void Note(const std::string& s) { journal.push_back(s); }
    // Frames until the transition ends (at most ten seconds of frames).
    // The transitioner of the scene destroys itself when its transition ends.
    void RunUntilEnd() {
        // The raw member would dangle once the transitioner destroys itself. The Ref turns false
        // instead, and both the loop and the check count that as the end.
        platform::Ref<SceneTransitioner> t(transitioner);
        for (int i = 0; i < 600 && t && t->IsTransitioning(); ++i) engine->RunFrame();
        ASSERT_TRUE(!t || !t->IsTransitioning());
    }

    testsupport::TempAssets assets;
    platform::LogCapture log;
    std::unique_ptr<Engine> engine;
    SceneTransitioner* transitioner = nullptr;
    Morvane::RxSystem::DisposablePtr start;
    std::vector<std::string> journal;
    std::vector<float> progress;
    float loadStartedAt = 0, loadDoneAt = 0;
};

TEST_F(SceneTransitionerTest, FullTransitionAnnouncesInOrderKeepsTheMinimumAndSurvivesTheLoad) {
    transitioner->LoadSceneAsync("Next");
    RunUntilEnd();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start:Next", "loadStart:Next", "loadDone:Next", "end:Next"}));
    // The Boot scene asks for a minimum of 1 second. The empty Next scene loads sooner, so the
    // wait decides the length; the small tolerance absorbs float rounding of the frame times.
    EXPECT_GE(loadDoneAt - loadStartedAt, 1.0f - 1e-4f) << "the window stays up for the minimum duration";
    // The upper bound shows that the minimum is not added on top of the load time or waited for
    // twice.
    EXPECT_LT(loadDoneAt - loadStartedAt, 1.1f);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    // Equal neighbours are allowed, so progress may stand still but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine->activeScene().name, "Next");
    // The new scene's object is there and Boot's own object is gone, so the old scene was replaced
    // and not added to.
    EXPECT_NE(engine->Find("NextOnly"), nullptr);
    EXPECT_EQ(engine->Find("BootOnly"), nullptr);
    EXPECT_EQ(engine->Find("Transitioner"), nullptr)
        << "a transitioner that is not the default ends with its transition";
}

TEST_F(SceneTransitionerTest, AMissingSceneIsReportedAndTheWindowClosesWithoutLoadDoneOrEnd) {
    // A missing scene must end the same way whether or not activation is held back; with false,
    // nobody calls SetAllowSceneActivation, so the transition must not wait for it.
    for (bool allowActivation : {true, false}) {
        SCOPED_TRACE(allowActivation);
        // Journal and log are emptied for each case, otherwise the messages of the first pass
        // would satisfy the checks of the second.
        journal.clear();
        log.Clear();
        transitioner->LoadSceneAsync("Missing", allowActivation);
        RunUntilEnd();
        EXPECT_EQ(journal, (std::vector<std::string>{"start:Missing", "loadStart:Missing"}));
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 "Scene 'Missing' could not be loaded: the transition ends without it"));
        // Using the raw pointer is fine here: after a failed load the transitioner stays alive,
        // unlike after a successful one.
        EXPECT_TRUE(transitioner->Window()->IsClosed());
        EXPECT_EQ(engine->activeScene().name, "Boot");
        EXPECT_NE(engine->Find("BootOnly"), nullptr);
    }
    // The transitioner is still there for another try, which goes through.
    journal.clear();
    transitioner->LoadSceneAsync("Next");
    RunUntilEnd();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start:Next", "loadStart:Next", "loadDone:Next", "end:Next"}));
    EXPECT_EQ(engine->activeScene().name, "Next");
}

TEST_F(SceneTransitionerTest, BootStyleLoadWithTheWindowOpenStartsAtOnceWithoutANewStart) {
    transitioner->Window()->Open();
    engine->RunFrame();
    ASSERT_TRUE(transitioner->Window()->IsOpened());
    // The window was opened without a scene request, so the start is announced with an empty scene
    // name.
    EXPECT_EQ(journal, std::vector<std::string>{"start:"}) << "an open window announces whoever opens it";
    journal.clear();
    // With the window already open there is no opening to wait for, so loadStart comes before the
    // call returns and no second start is announced.
    transitioner->LoadSceneAsync("Next");
    EXPECT_EQ(journal, std::vector<std::string>{"loadStart:Next"}) << "the load starts in the same call";
    RunUntilEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"loadStart:Next", "loadDone:Next", "end:Next"}));
}

TEST_F(SceneTransitionerTest, SecondRequestDuringATransitionIsRefused) {
    transitioner->LoadSceneAsync("Next");
    // The first request has not run a single frame yet, but it already counts as a running
    // transition.
    transitioner->LoadSceneAsync("Boot");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "Scene transition to 'Next' is running; the load of 'Boot' is refused"));
    RunUntilEnd();
    EXPECT_EQ(engine->activeScene().name, "Next");
}

TEST_F(SceneTransitionerTest, OneShotListenersFireOnceAndAThrowingListenerDoesNotStopTheOthers) {
    int once = 0, after = 0;
    SceneTransitioner::EventOnce::onLoadStart.Add([&](const std::string&) { ++once; });
    // The throwing listener is added before the counting one, so the count of 1 shows that the
    // exception is caught per listener and the rest are still called.
    SceneTransitioner::Event::onLoadStart.Add(
        [](const std::string&) { throw std::runtime_error("listener"); });
    SceneTransitioner::Event::onLoadStart.Add([&](const std::string&) { ++after; });
    transitioner->LoadSceneAsync("Next");
    RunUntilEnd();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "listener"));
}

TEST_F(SceneTransitionerTest, CompletesAtTimeScaleZero) {
    // Game time stands still from here on. The transition can only finish if its waits and the
    // window do not depend on scaled time.
    Time::set_timeScale(0);
    transitioner->LoadSceneAsync("Next");
    RunUntilEnd();
    EXPECT_EQ(engine->activeScene().name, "Next");
    EXPECT_EQ(journal.back(), "end:Next");
}

}  // namespace

namespace {

// With activation held back, the load is announced as done but the scene change and the end wait
// for an explicit call.
TEST_F(SceneTransitionerTest, HeldActivationWaitsForTheCallThenClosesTheWindow) {
    transitioner->LoadSceneAsync("Next", false);
    // At 60 frames a second this is 4 seconds, far beyond the 1 second minimum, so only the
    // missing permission can still be holding the transition.
    for (int i = 0; i < 240; ++i) engine->RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"start:Next", "loadStart:Next", "loadDone:Next"}));
    EXPECT_EQ(engine->activeScene().name, "Boot") << "the loaded scene waits for its activation";
    // The window stays open to cover the wait; it closes only after activation.
    EXPECT_TRUE(transitioner->Window()->IsOpened());
    transitioner->SetAllowSceneActivation();
    RunUntilEnd();
    EXPECT_EQ(engine->activeScene().name, "Next");
    EXPECT_EQ(journal.back(), "end:Next");
}

// Default creates the default transitioner on demand from a resource, keeps it across transitions
// and tolerates no second one.
TEST_F(SceneTransitionerTest, DefaultComesFromTheSampleTemplateAndADuplicateDestroysItself) {
    // This is the path Default loads from when no default exists yet.
    assets.Resource("Morvane/SceneTransitionerSample", R"({ "objects": [
      { "id": 1, "name": "Default Transitioner", "components": [
          { "type": "SceneTransitioner", "fields": { "isDefault": true, "window": { "ref": 2, "component": "Window" } } } ] },
      { "id": 2, "name": "Loading", "parent": 1, "active": false, "components": [
          { "type": "RectTransform" }, { "type": "Window" } ] } ] })");
    // Boot already contains a transitioner, but without isDefault it does not count.
    EXPECT_FALSE(SceneTransitioner::HasDefault());
    SceneTransitioner* d = SceneTransitioner::Default();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(
        log.Contains("<color=red>You are using Scene Transitioner Sample. Create a default in the menu "
                     "Morvane/Scene Transitioner/Setting</color>"));
    EXPECT_TRUE(SceneTransitioner::HasDefault());
    // The second call returns the same object and does not instantiate the template again.
    EXPECT_EQ(SceneTransitioner::Default(), d);

    // A second copy of the template also claims to be the default. It finds the place taken, logs
    // that and destroys itself, and the frame lets the destruction take effect.
    engine->Instantiate(engine->resources().Load<platform::SceneObject>("Morvane/SceneTransitionerSample"));
    engine->RunFrame();
    EXPECT_TRUE(log.Contains("<color=red>Chỉ được có 1 SceneTransitioner Default tồn tại ---> Xóa</color>"));
    EXPECT_EQ(engine->FindObjectsOfType<SceneTransitioner>().size(), 2u)
        << "the Boot scene's one and the default";

    d->LoadSceneAsync("Next");
    // The raw pointer can be read after the end because the default, unlike Boot's transitioner,
    // is not destroyed with its transition.
    for (int i = 0; i < 600 && d->IsTransitioning(); ++i) engine->RunFrame();
    EXPECT_EQ(SceneTransitioner::Default(), d) << "the default outlives its transitions";
}

}  // namespace
