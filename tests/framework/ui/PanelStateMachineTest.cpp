// The panel state machine, run for both families from one table: windows
// (animated by a strategy component) and views (animated by their subclass).
// Then what sets the families apart, delays on both clocks, one-shot
// callbacks, the first action and the views' wait tokens.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/anim/ViewAnimTween.h"
#include "framework/ui/window/WindowAnim.h"
#include "platform/core/Time.h"
#include "tests/framework/ui/UiFixture.h"

namespace Morvane::UiTesting {
namespace {

using PanelSystem::PanelState;
using ParametersPtr = PanelSystem::ParametersPtr;

// Records what the state machine asks of an animation and holds the finish
// of the running one; a newer call drops it, as every strategy must.
struct AnimRecord {
    // Holds timed starts and poses in one list, in call order, so a row can check that a first
    // open gives closedPose and then open.
    std::vector<std::string> calls;
    // Empty when no timed animation is running. A pose empties it too, so a snap made during a
    // running open leaves nothing for Finish to call.
    std::function<void()> pending;
    void Timed(const char* name, std::function<void()> onFinished) {
        calls.push_back(name);
        pending = std::move(onFinished);
    }
    void Pose(const char* name) {
        calls.push_back(name);
        pending = nullptr;
    }
    // Stands in for the moment an animation ends. The callback is moved out and the slot emptied
    // before the call, because the callback runs panel code that may start another animation and
    // fill the slot again. With nothing pending the call does nothing.
    void Finish() {
        auto f = std::move(pending);
        pending = nullptr;
        if (f) f();
    }
};

// Keeps the finish callback instead of running it, so a timed change stays in Opening or Closing
// until the test calls record.Finish(). No test has to wait for a real duration.
class RecordingWindowAnim : public WindowSystem::WindowAnim {
public:
    AnimRecord record;
    void Open(WindowSystem::Window&, float, bool, const ParametersPtr&, std::function<void()> f) override {
        record.Timed("open", std::move(f));
    }
    void OpenImmediate(WindowSystem::Window&, const ParametersPtr&) override { record.Pose("openPose"); }
    void Close(WindowSystem::Window&, float, bool, const ParametersPtr&, std::function<void()> f) override {
        record.Timed("close", std::move(f));
    }
    void CloseImmediate(WindowSystem::Window&, const ParametersPtr&) override { record.Pose("closedPose"); }
};

// A view animates itself by overriding these methods, so the record sits in the view and no second
// component is needed. As with the window recorder, a timed call ends when the test finishes it.
class RecordingView : public ViewAnimSystem::ViewAnim {
public:
    AnimRecord record;
    void ExecuteOpen(float, const ParametersPtr&, std::function<void()> f) override {
        record.Timed("open", std::move(f));
    }
    void ExecuteOpenInstant(const ParametersPtr&) override { record.Pose("openPose"); }
    void ExecuteClose(float, const ParametersPtr&, std::function<void()> f) override {
        record.Timed("close", std::move(f));
    }
    void ExecuteCloseInstant(const ParametersPtr&) override { record.Pose("closedPose"); }
    // Puts a state value from outside the five.
    void Force(PanelState s) { SetStates(s, s); }
};

// Force hands SetStates a raw value such as PanelState(7), which no Open or Close in these tests
// leads to. That is how the error branch of Reverse is reached.
class TestWindow : public WindowSystem::Window {
public:
    void Force(PanelState s) { SetStates(s, s); }
};

// One family behind a common face, so one table drives both.
struct Family {
    virtual ~Family() = default;
    // A default argument on a virtual method comes from the static type of the caller. The
    // overrides therefore repeat fire = true, so that a call through Family and one through
    // WindowFamily mean the same. A duration of 0 snaps, a positive one animates.
    virtual void Open(float duration, bool fire = true) = 0;
    virtual void Close(float duration, bool fire = true) = 0;
    virtual PanelState State() = 0;
    virtual AnimRecord& Anim() = 0;
    virtual platform::SceneObject* Object() = 0;
    // Phase names in firing order, appended by the listeners that the derived constructors add.
    // Silent changes leave it as it was.
    std::vector<std::string> events;
};

// The scene object owns both components, and these pointers only refer to them. The listeners
// capture this and are not removed, so a WindowFamily has to stay at one address and outlive every
// event its panel fires.
struct WindowFamily : Family {
    TestWindow* window;
    RecordingWindowAnim* anim;
    explicit WindowFamily(platform::SceneObject* o) {
        anim = o->AddComponent<RecordingWindowAnim>();
        window = o->AddComponent<TestWindow>();
        window->windowAnim = anim;
        window->windowEvents.onOpen.AddListener(
            [this](WindowSystem::WindowEventData) { events.push_back("open"); });
        window->windowEvents.onOpened.AddListener(
            [this](WindowSystem::WindowEventData) { events.push_back("opened"); });
        window->windowEvents.onClose.AddListener(
            [this](WindowSystem::WindowEventData) { events.push_back("close"); });
        window->windowEvents.onClosed.AddListener(
            [this](WindowSystem::WindowEventData) { events.push_back("closed"); });
    }
    void Open(float d, bool fire = true) override { window->Open(d, 0, fire); }
    void Close(float d, bool fire = true) override { window->Close(d, 0, fire); }
    PanelState State() override { return window->windowState(); }
    AnimRecord& Anim() override { return anim->record; }
    platform::SceneObject* Object() override { return window->gameObject(); }
};

// Mirrors WindowFamily with the view's own event names but records the same four words, so
// expected lists can be shared. The same lifetime rule holds for its listeners.
struct ViewFamily : Family {
    RecordingView* view;
    explicit ViewFamily(platform::SceneObject* o) {
        view = o->AddComponent<RecordingView>();
        view->m_viewEvent.m_OnOpen.AddListener(
            [this](ViewAnimSystem::ViewEventData) { events.push_back("open"); });
        view->m_viewEvent.m_OnOpened.AddListener(
            [this](ViewAnimSystem::ViewEventData) { events.push_back("opened"); });
        view->m_viewEvent.m_OnClose.AddListener(
            [this](ViewAnimSystem::ViewEventData) { events.push_back("close"); });
        view->m_viewEvent.m_OnClosed.AddListener(
            [this](ViewAnimSystem::ViewEventData) { events.push_back("closed"); });
    }
    void Open(float d, bool fire = true) override { view->Open(d, 0, fire); }
    void Close(float d, bool fire = true) override { view->Close(d, 0, fire); }
    PanelState State() override { return view->GetViewStatus(); }
    AnimRecord& Anim() override { return view->record; }
    platform::SceneObject* Object() override { return view->gameObject(); }
};

// The test parameter: Make picks the family from it, and the suite's name generator turns it into
// the suffix Window or View.
enum class Kind { Window, View };

class PanelTableTest : public UiTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Each call builds a new object, so the panel starts in Null and carries no state from an
    // earlier row. The object starts switched off, which is why a row can check that a request
    // switches it on.
    std::unique_ptr<Family> Make() {
        platform::SceneObject* o = MakeObject("Panel");
        if (GetParam() == Kind::Window) return std::make_unique<WindowFamily>(o);
        return std::make_unique<ViewFamily>(o);
    }
    // Brings a fresh panel into `state` through timed requests.
    std::unique_ptr<Family> MakeIn(PanelState state) {
        // Each state is reached through the one before it: for Closed the panel goes Null,
        // Opening, Opened, Closing, Closed, with Finish ending both timed changes.
        auto f = Make();
        switch (state) {
            case PanelState::Null:
                break;
            case PanelState::Opening:
                f->Open(1);
                break;
            case PanelState::Opened:
                f->Open(1), f->Anim().Finish();
                break;
            case PanelState::Closing:
                f->Open(1), f->Anim().Finish(), f->Close(1);
                break;
            case PanelState::Closed:
                f->Open(1), f->Anim().Finish(), f->Close(1), f->Anim().Finish();
                break;
        }
        EXPECT_EQ(f->State(), state);
        // Forgets what the setup caused, so a row lists just the effects of its own step. The
        // pending callback is kept on purpose, since the Finish rows from Opening and Closing need
        // it.
        f->events.clear();
        f->Anim().calls.clear();
        return f;
    }
};

// The failure trace prints the step as a number counted from 0, so "Opened step 3" means CloseSnap
// on an opened panel.
enum class Step { Open, Close, OpenSnap, CloseSnap, Finish };

// One expectation: the state to start from, the step, and then the new state, the events, the
// animation calls and whether the object is switched on. Empty lists mean that the step must cause
// nothing.
struct Row {
    PanelState from;
    Step step;
    PanelState to;
    std::vector<std::string> events;
    std::vector<std::string> anim;
    bool activeAfter;
};

TEST_P(PanelTableTest, TransitionTable) {
    using S = PanelState;
    // From Null a request first sets the opposite pose, so an open has a closed pose to start
    // from; from the other states no such pose is made. Asking for the direction a panel already
    // has changes nothing. A closing panel stays switched on until it reaches Closed, and a snap
    // fires both of its phases within the one call.
    const std::vector<Row> rows = {
        {S::Null, Step::Open, S::Opening, {"open"}, {"closedPose", "open"}, true},
        {S::Null, Step::Close, S::Closing, {"close"}, {"openPose", "close"}, true},
        {S::Null, Step::OpenSnap, S::Opened, {"open", "opened"}, {"closedPose", "openPose"}, true},
        {S::Null, Step::CloseSnap, S::Closed, {"close", "closed"}, {"openPose", "closedPose"}, false},
        {S::Opening, Step::Open, S::Opening, {}, {}, true},
        {S::Opening, Step::Close, S::Closing, {"close"}, {"close"}, true},
        {S::Opening, Step::Finish, S::Opened, {"opened"}, {}, true},
        {S::Opened, Step::Open, S::Opened, {}, {}, true},
        {S::Opened, Step::Close, S::Closing, {"close"}, {"close"}, true},
        {S::Opened, Step::CloseSnap, S::Closed, {"close", "closed"}, {"closedPose"}, false},
        {S::Closing, Step::Open, S::Opening, {"open"}, {"open"}, true},
        {S::Closing, Step::Close, S::Closing, {}, {}, true},
        {S::Closing, Step::Finish, S::Closed, {"closed"}, {}, false},
        {S::Closed, Step::Open, S::Opening, {"open"}, {"open"}, true},
        {S::Closed, Step::OpenSnap, S::Opened, {"open", "opened"}, {"openPose"}, true},
        {S::Closed, Step::Close, S::Closed, {}, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(PanelSystem::StateName(row.from) + " step " +
                     std::to_string(static_cast<int>(row.step)));
        auto f = MakeIn(row.from);
        switch (row.step) {
            case Step::Open:
                // Any positive duration would do here, since the recorder does not count time. The
                // snap cases pass 0, which makes the panel use the pose calls instead of the timed
                // ones.
                f->Open(1);
                break;
            case Step::Close:
                f->Close(1);
                break;
            case Step::OpenSnap:
                f->Open(0);
                break;
            case Step::CloseSnap:
                f->Close(0);
                break;
            case Step::Finish:
                f->Anim().Finish();
                break;
        }
        EXPECT_EQ(f->State(), row.to);
        EXPECT_EQ(f->events, row.events);
        EXPECT_EQ(f->Anim().calls, row.anim);
        EXPECT_EQ(f->Object()->activeFlag(), row.activeAfter);
    }
}

TEST_P(PanelTableTest, AnInterruptedChangeNeverReachesItsEndPhase) {
    auto f = MakeIn(PanelState::Closed);
    f->Open(1);
    f->Close(1);  // replaces the open animation: "opened" never comes
    f->Anim().Finish();
    // The close animation's callback is the one left to finish, so the list runs from "open"
    // straight to "close" and "closed".
    EXPECT_EQ(f->events, (std::vector<std::string>{"open", "close", "closed"}));
    EXPECT_EQ(f->State(), PanelState::Closed);
}

TEST_P(PanelTableTest, ASilentChangeMovesTheStateWithoutEvents) {
    auto f = MakeIn(PanelState::Closed);
    f->Open(0, false);
    EXPECT_EQ(f->State(), PanelState::Opened);
    // The silence belongs to the whole change: its end phase comes later, out of Finish, and must
    // stay as quiet as its start.
    f->Close(1, false);
    f->Anim().Finish();
    EXPECT_EQ(f->State(), PanelState::Closed);
    EXPECT_TRUE(f->events.empty());
}

TEST_P(PanelTableTest, ATimedChangeOnAHiddenParentSnaps) {
    auto f = MakeIn(PanelState::Closed);
    platform::SceneObject* parent = MakeObject("Parent");
    // The parent is switched off, so the panel stays out of sight even when its own object is
    // switched on. Nobody could watch an animation there.
    f->Object()->transform()->SetParent(parent->transform(), false);
    f->Open(1);
    EXPECT_EQ(f->State(), PanelState::Opened);
    EXPECT_EQ(f->events, (std::vector<std::string>{"open", "opened"}));
    // Although a duration of 1 was asked for, the recorder sees the pose and no timed "open", and
    // both events have fired without a Finish.
    EXPECT_EQ(f->Anim().calls, (std::vector<std::string>{"openPose"}));
}

// Runs each TEST_P once for each family. The generator gives readable names, such as
// BothFamilies/PanelTableTest.TransitionTable/Window.
INSTANTIATE_TEST_SUITE_P(BothFamilies, PanelTableTest, ::testing::Values(Kind::Window, Kind::View),
                         [](const auto& info) { return info.param == Kind::Window ? "Window" : "View"; });

// --- windows and views apart ---

class PanelDifferencesTest : public UiTest {};

TEST_F(PanelDifferencesTest, WindowsKeepThePreviousStateViewsDoNot) {
    WindowFamily w(MakeObject("W"));
    w.Open(1);
    // Each change moves the current state into the previous one. After the timed open the pair is
    // Null and Opening; after its end it is Opening and Opened.
    EXPECT_EQ(w.window->preWindowState(), PanelState::Null);
    w.anim->record.Finish();
    EXPECT_EQ(w.window->preWindowState(), PanelState::Opening);
    EXPECT_EQ(w.window->windowState(), PanelState::Opened);
}

TEST_F(PanelDifferencesTest, ReverseOnAStateOutsideTheFiveLogsTheFamilysText) {
    WindowFamily w(MakeObject("W"));
    ViewFamily v(MakeObject("V"));
    w.Open(0);
    w.window->Reverse();  // the default close option: animating
    EXPECT_EQ(w.State(), PanelState::Closing);
    // The view is still in Null, and reversing from there opens it. Its recorder holds the end
    // back, so it rests in Opening.
    v.view->Reverse();
    EXPECT_EQ(v.State(), PanelState::Opening);
    log.Clear();
    // The value 7 matches no state, so Reverse has no direction to choose and logs instead.
    w.window->Force(PanelState(7));
    v.view->Force(PanelState(7));
    w.window->Reverse();
    v.view->Reverse();
    // The window is reversed first, so its text comes first. The view's text is Vietnamese and
    // must match exactly; both end in the numeric state value.
    EXPECT_EQ(
        log.Texts(platform::LogLevel::Error),
        (std::vector<std::string>{"Not code for windowState: 7", "Chưa code cho loại viewStatus này: 7"}));
}

TEST_F(PanelDifferencesTest, AnUnknownFirstActionLogsOnWindowsOnly) {
    platform::SceneObject* wo = MakeObject("W");
    auto* window = wo->AddComponent<WindowSystem::Window>();
    // The first action has to be set while the object is still off, because an Awake action is
    // carried out once the object is switched on below.
    window->firstAction.when = WindowSystem::FirstAction::WhenType::Awake;
    window->firstAction.actionType = static_cast<WindowSystem::FirstAction::ActionType>(9);
    platform::SceneObject* vo = MakeObject("V");
    auto* view = vo->AddComponent<RecordingView>();
    view->m_firstAction.m_when = ViewAnimSystem::Core::FirstAction::WhenType::Awake;
    view->m_firstAction.m_actionType = static_cast<ViewAnimSystem::Core::FirstAction::ActionType>(9);
    log.Clear();
    wo->SetActive(true);
    vo->SetActive(true);
    // Several frames pass so that an action run later than the switching on would show up as well.
    // Both panels must still be in Null afterwards.
    engine->RunFrames(3);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"Not code for FirstAction.ActionType: 9"}));
    EXPECT_EQ(window->windowState(), PanelState::Null);
    EXPECT_EQ(view->GetViewStatus(), PanelState::Null);
}

// A Start first action (the default) opens a panel nobody opened in the frame
// after its enabling: for windows by a one-frame routine, for views in Start.
TEST_F(PanelDifferencesTest, TheStartFirstActionOpensInTheFrameAfterEnabling) {
    platform::SceneObject* wo = MakeObject("W");
    auto* window = wo->AddComponent<WindowSystem::Window>();
    window->openDuration = 0;
    platform::SceneObject* vo = MakeObject("V");
    auto* view = vo->AddComponent<RecordingView>();
    // The recording view does not end a timed open by itself. With a duration of 0 it snaps, so
    // Opened can be expected after a single frame.
    view->m_openDuration = 0;
    wo->SetActive(true);
    vo->SetActive(true);
    EXPECT_EQ(window->windowState(), PanelState::Null);
    EXPECT_EQ(view->GetViewStatus(), PanelState::Null);
    engine->RunFrame();
    EXPECT_EQ(view->GetViewStatus(), PanelState::Opened);
    EXPECT_EQ(window->windowState(), PanelState::Opened);
}

TEST_F(PanelDifferencesTest, AWindowOpenedByCodeWhenEnabledDoesNotOpenASecondTime) {
    WindowFamily w(MakeObject("W"));
    // Opening switches the object on, and that also sets the default first action going. The
    // frames that follow give this action time to run and find the window already open.
    w.Open(0);
    engine->RunFrames(3);
    EXPECT_EQ(w.events, (std::vector<std::string>{"open", "opened"}));
}

// A FirstEnable action with a delay leaves the window in Null meanwhile: the
// one-frame routine must not request it a second time.
TEST_F(PanelDifferencesTest, ADelayedFirstEnableActionRunsOnce) {
    WindowFamily w(MakeObject("W"));
    w.window->firstAction.when = WindowSystem::FirstAction::WhenType::FirstEnable;
    w.window->firstAction.actionType = WindowSystem::FirstAction::ActionType::OpenImmediate;
    w.window->firstAction.delay = 0.5f;
    w.Object()->SetActive(true);
    while (w.State() != PanelState::Opened && platform::Time::unscaledTime() < 2) engine->RunFrame();
    // The loop above also stops after two seconds, so this check tells a window that opened from
    // one that ran out of time.
    ASSERT_EQ(w.State(), PanelState::Opened);
    // A second open request on an open window would change nothing and go unnoticed. Closing first
    // makes it visible: the one second that follows is longer than the 0.5 delay, so a repeated
    // action would open the window again.
    w.window->CloseImmediate();
    engine->AdvanceSeconds(1);
    EXPECT_EQ(w.State(), PanelState::Closed);
    EXPECT_EQ(w.events, (std::vector<std::string>{"open", "opened", "close", "closed"}));
}

// --- delays ---

class PanelDelayTest : public UiTest {};

TEST_F(PanelDelayTest, DelaysRunOnThePanelsClock) {
    for (bool ignoreTimeScale : {true, false}) {
        SCOPED_TRACE(ignoreTimeScale);
        WindowFamily w(MakeObject("W"));
        ViewFamily v(MakeObject("V"));
        w.window->ignoreTimeScale = ignoreTimeScale;
        v.view->m_ignoreTimeScale = ignoreTimeScale;
        // With scaled time stopped, the two clocks drift apart: 0.6 seconds pass on the unscaled
        // clock and none on the scaled one. A delay of 0.5 is then due only where ignoreTimeScale
        // is true.
        platform::Time::set_timeScale(0);
        w.window->OpenImmediateDelay(0.5f);
        v.view->OpenInstantDelay(0.5f);
        engine->AdvanceSeconds(0.6f);
        const PanelState expected = ignoreTimeScale ? PanelState::Opened : PanelState::Null;
        EXPECT_EQ(w.State(), expected);
        EXPECT_EQ(v.State(), expected);
        // Time runs again, so the scaled delay now gets its 0.6 seconds and both panels end up
        // open. This also restores the scale for the next round and for later tests.
        platform::Time::set_timeScale(1);
        engine->AdvanceSeconds(0.6f);
        EXPECT_EQ(w.State(), PanelState::Opened);
        EXPECT_EQ(v.State(), PanelState::Opened);
    }
}

TEST_F(PanelDelayTest, ADelayedRequestIsJudgedWhenItRuns) {
    WindowFamily w(MakeObject("W"));
    // The close is asked for while the window is in Null, and the open that follows does not
    // cancel it. When it falls due at 2 seconds it finds the window in Opened and closes it.
    w.window->CloseImmediateDelay(2);
    w.window->OpenImmediate();
    EXPECT_EQ(w.State(), PanelState::Opened);
    engine->AdvanceSeconds(2.1f);
    EXPECT_EQ(w.State(), PanelState::Closed);
}

TEST_F(PanelDelayTest, ANegativeDelayIsCarriedOutAtOnceByBothFamilies) {
    WindowFamily w(MakeObject("W"));
    ViewFamily v(MakeObject("V"));
    // No frame runs between these calls and the checks, so the open must be complete when each
    // call returns.
    w.window->OpenImmediateDelay(-1);
    v.view->OpenInstantDelay(-1);
    EXPECT_EQ(w.State(), PanelState::Opened);
    EXPECT_EQ(v.State(), PanelState::Opened);
}

TEST_F(PanelDelayTest, ADelayedRequestOfADestroyedPanelIsDropped) {
    WindowFamily w(MakeObject("W"));
    ViewFamily v(MakeObject("V"));
    w.window->OpenDelay(0.5f);
    v.view->OpenDelay(0.5f);
    engine->Destroy(w.Object());
    engine->Destroy(v.Object());
    // Lets a frame pass after the destruction and before the log is cleared, so the log checks
    // below cover just the time in which the delays fall due.
    engine->RunFrame();
    log.Clear();
    engine->AdvanceSeconds(1);
    // The panels are gone by now, so only the lists held by the two family objects are read, not
    // the panel pointers.
    EXPECT_TRUE(w.events.empty());
    EXPECT_TRUE(v.events.empty());
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    EXPECT_TRUE(log.Texts(platform::LogLevel::Exception).empty());
}

// --- firing ---

class PanelFiringTest : public UiTest {};

TEST_F(PanelFiringTest, OneShotCallbacksWaitForAFiringChangeAndAreClearedAfterIt) {
    WindowFamily w(MakeObject("W"));
    int calls = 0;
    // The two callbacks add different amounts to tell them apart. Were the inner one to survive
    // its setting, the last open would bring the count to 101 instead of 1.
    w.window->windowEventsOnce.OnOpen = [&](WindowSystem::WindowEventData) {
        ++calls;
        // Setting itself again while it runs is cleared as well.
        w.window->windowEventsOnce.OnOpen = [&](WindowSystem::WindowEventData) { calls += 100; };
    };
    // A silent open neither calls nor clears the one-shot slot, so the callback keeps waiting.
    w.window->OpenImmediateSilent();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(w.window->windowEventsOnce.OnOpen);
    // Opening an open window fires nothing, so it has to be closed before the next open can count
    // as a change.
    w.window->CloseImmediate();
    w.window->OpenImmediate();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(w.window->windowEventsOnce.OnOpen);
    w.window->CloseImmediate();
    w.window->OpenImmediate();
    EXPECT_EQ(calls, 1);
}

TEST_F(PanelFiringTest, AThrowingListenerIsLoggedAndTheChangeGoesOn) {
    ViewFamily v(MakeObject("V"));
    // The event comes before the one-shot callback and the wait token in a phase. Finding both of
    // those done shows that the exception did not cut the phase short.
    v.view->m_viewEvent.m_OnOpen.AddListener(
        [](ViewAnimSystem::ViewEventData) { throw std::runtime_error("boom"); });
    bool once = false;
    v.view->m_viewActionOnce.OnOpen = [&](ViewAnimSystem::ViewEventData) { once = true; };
    auto token = v.view->WaitOpen();
    v.view->OpenInstant();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "boom"));
    EXPECT_TRUE(once);
    EXPECT_TRUE(token->HasResulted());
    EXPECT_EQ(v.State(), PanelState::Opened);
}

TEST_F(PanelFiringTest, EventDataCarriesThePanelAndTheSharedParameters) {
    platform::SceneObject* o = MakeObject("W");
    auto* window = o->AddComponent<WindowSystem::Window>();
    PanelSystem::ParametersPtr seen;
    WindowSystem::Window* who = nullptr;
    window->windowEvents.onOpened.AddListener([&](WindowSystem::WindowEventData d) {
        seen = d.parameters;
        who = d.window;
    });
    window->OpenWithParameter("level", 3);
    // The listener refers to local variables of this test, while the window lives on in the
    // fixture, so it is removed before those variables go away.
    window->windowEvents.onOpened.RemoveAllListeners();
    EXPECT_EQ(window->windowState(), PanelState::Opened);  // no strategy: finishes at once
    // Has to stop the test on failure, because the next check dereferences the pointer. The shared
    // pointer also keeps the parameters readable after the event.
    ASSERT_TRUE(seen);
    EXPECT_EQ(std::any_cast<int>(seen->at("level")), 3);
    EXPECT_EQ(who, window);
}

// One phase fires in a fixed order: the serialized event, then the one-shot
// callback, then (views) the phase's wait token; the one-shot slot is empty
// afterwards. The closed phase comes after the object was switched off.
TEST_F(PanelFiringTest, APhaseFiresEventThenOneShotThenTokenAndClosedAfterTheObjectWentOff) {
    ViewFamily v(MakeObject("V"));
    v.view->OpenInstant();
    std::vector<std::string> order;
    // Taken while the view is open, so it is pending and the listeners below can read from it how
    // far the phase has got.
    auto token = v.view->WaitClosed();
    v.view->m_viewEvent.m_OnClosed.AddListener([&](ViewAnimSystem::ViewEventData) {
        order.push_back(std::string("event token:") + (token->IsFinished() ? "done" : "pending") +
                        " active:" + (v.Object()->activeFlag() ? "yes" : "no"));
    });
    v.view->m_viewActionOnce.OnClosed = [&](ViewAnimSystem::ViewEventData) {
        order.push_back(std::string("once token:") + (token->IsFinished() ? "done" : "pending"));
    };
    token->OnFinish([&](RxSystem::WaitToken<>&) { order.push_back("token"); });
    // Starts the close but does not end it, so the closed phase must not have fired yet. Finish
    // then brings all three entries at once.
    v.Close(1);
    EXPECT_TRUE(order.empty());
    v.Anim().Finish();
    EXPECT_EQ(order,
              (std::vector<std::string>{"event token:pending active:no", "once token:pending", "token"}));
    EXPECT_FALSE(v.view->m_viewActionOnce.OnClosed);

    WindowFamily w(MakeObject("W"));
    w.window->OpenImmediate();
    std::vector<std::string> windowOrder;
    // Windows have no token step. The event must already see the object switched off and the state
    // at Closed.
    w.window->windowEvents.onClosed.AddListener([&](WindowSystem::WindowEventData) {
        windowOrder.push_back(std::string("event active:") + (w.Object()->activeFlag() ? "yes" : "no") +
                              " state:" + PanelSystem::StateName(w.State()));
    });
    w.window->windowEventsOnce.OnClosed = [&](WindowSystem::WindowEventData) {
        windowOrder.push_back("once");
    };
    w.Close(1);
    w.Anim().Finish();
    EXPECT_EQ(windowOrder, (std::vector<std::string>{"event active:no state:Closed", "once"}));
    EXPECT_FALSE(w.window->windowEventsOnce.OnClosed);
}

// --- wait tokens ---

class ViewTokenTest : public UiTest {};

TEST_F(ViewTokenTest, TokensFinishWhenTheirPhaseFires) {
    ViewFamily v(MakeObject("V"));
    v.Close(0);
    auto open = v.view->WaitOpen();
    auto opened = v.view->WaitOpened();
    EXPECT_FALSE(open->IsFinished());
    EXPECT_EQ(v.view->WaitOpen(), open);  // the same pending token
    // A timed open fires the open phase at once and holds back opened, so one token finishes here
    // and the other has to wait for Finish.
    v.Open(1);
    EXPECT_TRUE(open->HasResulted());
    EXPECT_FALSE(opened->IsFinished());
    // The view is in Opening, past its open phase, so a new wait is answered at once instead of
    // waiting for the next open.
    EXPECT_TRUE(v.view->WaitOpen()->HasResulted());
    v.Anim().Finish();
    EXPECT_TRUE(opened->HasResulted());
}

TEST_F(ViewTokenTest, ASilentChangeLeavesTokensPendingOnPurpose) {
    ViewFamily v(MakeObject("V"));
    v.Close(0);
    auto open = v.view->WaitOpen();
    v.view->OpenInstantSilent();
    EXPECT_FALSE(open->IsFinished());
    // The view is already open after the silent change. It must close before an open can fire the
    // phase that the first token still waits for.
    v.view->CloseInstant();
    v.view->OpenInstant();
    EXPECT_TRUE(open->HasResulted());
}

TEST_F(ViewTokenTest, AnInterruptedOpenLeavesWaitOpenedPending) {
    ViewFamily v(MakeObject("V"));
    v.Close(0);
    auto opened = v.view->WaitOpened();
    v.Open(1);
    // Replaces the open animation, so opened does not fire. The waiting token is neither finished
    // nor dropped by the whole close, and the later open completes it.
    v.Close(1);
    v.Anim().Finish();
    EXPECT_FALSE(opened->IsFinished());
    auto close = v.view->WaitClose();
    EXPECT_TRUE(close->HasResulted());  // Closed answers at once
    v.Open(0);
    EXPECT_TRUE(opened->HasResulted());
}

TEST_F(ViewTokenTest, TwoWaitClosesShareOneTokenAndAThirdAfterTheClosePhaseIsAlreadyFinished) {
    ViewFamily v(MakeObject("V"));
    v.Open(0);
    auto first = v.view->WaitClose();
    auto second = v.view->WaitClose();
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->IsFinished());
    v.Close(1);  // the close phase fires; the animation is still running
    EXPECT_TRUE(first->HasResulted());
    auto third = v.view->WaitClose();
    EXPECT_TRUE(third->HasResulted());
    // The close phase and the closed phase have separate tokens: the first is done as soon as the
    // close starts, the second when its animation ends.
    auto closed = v.view->WaitClosed();
    EXPECT_FALSE(closed->IsFinished());
    v.Anim().Finish();
    EXPECT_TRUE(closed->HasResulted());
    // Opened again: a new close wait is pending until the next close phase.
    v.Open(0);
    auto fourth = v.view->WaitClose();
    EXPECT_FALSE(fourth->IsFinished());
    // The finished token is not handed out again, or the caller would take the earlier close for
    // the coming one.
    EXPECT_NE(fourth, first);
}

TEST_F(ViewTokenTest, ANullViewAnswersNoWaitAtOnce) {
    ViewFamily v(MakeObject("V"));
    // A view in Null counts as neither open nor closed. Even WaitClose stays pending here, whereas
    // a view in Closed answers it at once.
    EXPECT_FALSE(v.view->WaitOpen()->IsFinished());
    EXPECT_FALSE(v.view->WaitOpened()->IsFinished());
    EXPECT_FALSE(v.view->WaitClose()->IsFinished());
    EXPECT_FALSE(v.view->WaitClosed()->IsFinished());
}

}  // namespace
}  // namespace Morvane::UiTesting
