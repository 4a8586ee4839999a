// The animations behind panels: tween strategies and providers, and the
// scrubbed animator states, driven by the state machine on the virtual clock.

#include "framework/ui/anim/ViewAnimTween.h"
#include "framework/ui/anim/ViewAnimator.h"
#include "framework/ui/anim/WindowAnimAnimator.h"
#include "framework/ui/anim/WindowAnimTweens.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/ui/UiFixture.h"

namespace Morvane::UiTesting {
namespace {

using PanelSystem::PanelState;

// Each test builds a panel by hand, opens or closes it, moves the clock and compares pose, state
// and recorded events. Phases supplies the last of these: it appends a word for each finished open
// or close, so one vector comparison catches a missing, doubled or misordered event, while an
// animation cut short leaves no entry. The fixture below keeps the animated parts in members, and
// ScrubbedViewTest builds on it with an animator view. The listeners capture this, so a Phases
// must stay where it is for as long as a watched panel can still raise events.
struct Phases {
    std::vector<std::string> seen;
    void Watch(WindowSystem::Window& w) {
        w.windowEvents.onOpened.AddListener(
            [this](WindowSystem::WindowEventData) { seen.push_back("opened"); });
        w.windowEvents.onClosed.AddListener(
            [this](WindowSystem::WindowEventData) { seen.push_back("closed"); });
    }
    void Watch(ViewAnimSystem::ViewAnim& v) {
        v.m_viewEvent.m_OnOpened.AddListener(
            [this](ViewAnimSystem::ViewEventData) { seen.push_back("opened"); });
        v.m_viewEvent.m_OnClosed.AddListener(
            [this](ViewAnimSystem::ViewEventData) { seen.push_back("closed"); });
    }
};

class PanelAnimationTest : public UiTest {
protected:
    void WriteAssets(testsupport::TempAssets& a) override {
        // The open state fades the panel in over 1 s, in a straight line.
        a.Resource("Anim/Open", R"({ "type": "AnimationClip", "fields": { "length": 1, "curves": [
            { "type": "CanvasGroup", "property": "alpha",
              "curve": { "keys": [ { "time": 0, "value": 0, "outTangent": 1 }, { "time": 1, "value": 1, "inTangent": 1 } ] } } ] } })");
        // The state finds its clip by the resource path written above, so the two strings must
        // stay equal. There is no closing state, which is why a close has to play this one in
        // reverse.
        a.Resource("Anim/Panel", R"({ "type": "AnimatorController", "fields": {
            "layers": [ { "name": "Base Layer", "defaultState": "Open",
              "states": [ { "name": "Open", "clip": { "asset": "Anim/Open" } } ] } ] } })");
    }
    // A panel object with a canvas group and a "Content" child.
    platform::SceneObject* MakePanelObject(const std::string& name) {
        platform::SceneObject* o = MakeObject(name);
        // group and content describe the panel made last. A second call in one test would move
        // both members, and scale() with them, to the newer panel.
        group = o->AddComponent<platform::CanvasGroup>();
        platform::SceneObject* c = engine->CreateObject("Content");
        c->transform()->SetParent(o->transform(), false);
        content = c->AddComponent<platform::RectTransform>();
        // Covers AddComponent giving null by taking the transform the child already has. If that
        // is not a RectTransform either, content stays null and scale() must not be called.
        if (!content) content = dynamic_cast<platform::RectTransform*>(c->transform());
        return o;
    }
    // Reads x only, so a change to y or z goes unnoticed. MakePanelObject must have run first.
    float scale() const { return content->localScale().x; }

    // Both pointers are borrowed from the scene objects and are null until MakePanelObject sets
    // them.
    platform::CanvasGroup* group = nullptr;
    platform::RectTransform* content = nullptr;
    Phases phases;
};

TEST_F(PanelAnimationTest, ACancelledTweenNeverFinishes) {
    platform::SceneObject* o = MakePanelObject("W");
    auto* fade = o->AddComponent<WindowSystem::WindowAnimTweenFade>();
    fade->canvasGroup = group;
    auto* w = o->AddComponent<WindowSystem::Window>();
    w->windowAnim = fade;
    phases.Watch(*w);
    // The open is due to end at 1 s, but the close below cuts it at 0.5 s.
    w->OpenInDuration(1);
    EXPECT_EQ(group->alpha, 0);  // the closed pose was put first
    engine->AdvanceSeconds(0.5f);
    const float halfway = group->alpha;
    // The bounds are loose so that the test does not depend on the exact easing, only on the fade
    // being under way.
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 1);
    w->CloseInDuration(0.5f);
    // 1.5 s runs past the close's end at 0.5 s and also past the point, 0.5 s after the cut, where
    // the first open would have ended. An open callback left behind would therefore show up as
    // "opened" in the list.
    engine->AdvanceSeconds(1.5f);
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(w->windowState(), PanelState::Closed);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(PanelAnimationTest, FadeAndScaleUpRestartsFromRestButContinuesAClose) {
    platform::SceneObject* o = MakePanelObject("W");
    auto* up = o->AddComponent<WindowSystem::WindowAnimTweenFadeAndScaleUp>();
    up->canvasGroup = group;
    up->content = content;
    auto* w = o->AddComponent<WindowSystem::Window>();
    w->windowAnim = up;
    // Leaves the scale at 0, which differs from the 0.9 an open starts at. The check after
    // OpenInDuration can then tell a fresh starting pose from one carried over.
    w->CloseImmediate();
    EXPECT_EQ(scale(), 0);
    w->OpenInDuration(1);  // from Closed: alpha 0, scale 0.9, then towards 1
    EXPECT_FLOAT_EQ(scale(), 0.9f);
    // 0.2 s more than the tween needs, so its last step has certainly been applied.
    engine->AdvanceSeconds(1.2f);
    EXPECT_EQ(w->windowState(), PanelState::Opened);
    EXPECT_FLOAT_EQ(scale(), 1);
    w->CloseInDuration(1);
    engine->AdvanceSeconds(0.5f);
    // Taken in the middle of the close. The scale is already above 1 because this strategy grows
    // in both directions: 0.9 to 1 on opening, then beyond 1 on closing.
    const float alpha = group->alpha, s = scale();
    EXPECT_GT(s, 1);
    w->OpenInDuration(1);  // from Closing: goes on from here
    // The clock has not moved since the values were read, so a jump back to alpha 0 or scale 0.9
    // would show here at once.
    EXPECT_FLOAT_EQ(group->alpha, alpha);
    EXPECT_FLOAT_EQ(scale(), s);
    engine->AdvanceSeconds(1.2f);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(PanelAnimationTest, PingPongWithoutACanvasGroupScalesOnlyAndFinishes) {
    platform::SceneObject* o = MakePanelObject("W");
    auto* pingPong = o->AddComponent<WindowSystem::WindowAnimTweenPingPong>();
    // canvasGroup is left unset on purpose although the object carries one. The alpha check at the
    // end shows that the strategy does not go and find it.
    pingPong->content = content;
    auto* w = o->AddComponent<WindowSystem::Window>();
    w->windowAnim = pingPong;
    phases.Watch(*w);
    w->OpenInDuration(0.7f);
    EXPECT_FLOAT_EQ(scale(), WindowSystem::WindowAnimTweenPingPong::kClosedScale);
    float peak = 0;
    // Steps frame by frame because the overshoot lies in the middle of the open; a single long
    // advance would show only the final scale of 1. The 60 frames have to cover the 0.7 s open.
    for (int i = 0; i < 60; ++i) {
        engine->RunFrame();
        peak = std::max(peak, scale());
    }
    EXPECT_GT(peak, 1.05f);  // the open curve overshoots
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(group->alpha, 1);  // untouched
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"opened"}));
}

TEST_F(PanelAnimationTest, ATweenViewOpenedFirstStartsFromTheProvidersPose) {
    platform::SceneObject* o = MakePanelObject("V");
    auto* provider = o->AddComponent<ViewAnimSystem::TweenAnimProviders::FadeAndScaleProvider>();
    provider->canvasGroup = group;
    provider->content = content;
    auto* view = o->AddComponent<ViewAnimSystem::ViewAnimTween>();
    view->tweenAnimProvider = provider;
    phases.Watch(*view);
    // No close came before this, so the pose checked next must be put in place by the open itself.
    view->Open();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(scale(), 0.9f);
    // No duration is passed to this view, so 0.6 s has to outlast the one it uses by default. The
    // same holds for the close below.
    engine->AdvanceSeconds(0.6f);
    EXPECT_EQ(view->GetViewStatus(), PanelState::Opened);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(scale(), 1);
    view->Close();
    engine->AdvanceSeconds(0.6f);
    // A closed view rests at 1.1, not at the 0.9 it opened from, so the scale runs 0.9, 1, 1.1
    // over one full cycle.
    EXPECT_FLOAT_EQ(scale(), 1.1f);
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"opened", "closed"}));
}

// Fixture for views whose animator is placed at a normalized time, 0 for closed and 1 for open. A
// linear 1 s clip and 1 s durations make seconds, normalized time and alpha interchangeable in the
// expectations.
class ScrubbedViewTest : public PanelAnimationTest {
protected:
    ViewAnimSystem::ViewAnimator* MakeView() {
        platform::SceneObject* o = MakePanelObject("V");
        auto* animator = o->AddComponent<platform::Animator>();
        animator->runtimeAnimatorController =
            engine->resources().Load<platform::AnimatorController>("Anim/Panel");
        auto* view = o->AddComponent<ViewAnimSystem::ViewAnimator>();
        view->m_config.m_animator = animator;
        view->m_openDuration = view->m_closeDuration = 1;
        // Watching starts before the view is handed out, so events from a test's own set-up calls
        // are recorded too.
        phases.Watch(*view);
        return view;
    }
};

TEST_F(ScrubbedViewTest, AnInterruptedCloseResumesFromItsLastTime) {
    ViewAnimSystem::ViewAnimator* view = MakeView();
    view->Open();
    engine->AdvanceSeconds(0.5f);
    EXPECT_NEAR(view->lastNormalized(), 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    view->Close();  // mirrored: the open state backwards from 0.5
    engine->AdvanceSeconds(0.25f);
    EXPECT_NEAR(view->lastNormalized(), 0.25f, 0.02f);
    EXPECT_NEAR(group->alpha, 0.25f, 0.02f);
    view->Open();  // from the pose the close reached
    EXPECT_NEAR(group->alpha, 0.25f, 0.02f);
    // The reopen starts at 0.25 and has 0.75 left, which takes 0.75 s at the usual rate. After 0.5
    // s it is still Opening; after 0.8 s it is done. Had it been given the full second again, it
    // would still be running at 0.8 s.
    engine->AdvanceSeconds(0.5f);
    EXPECT_EQ(view->GetViewStatus(), PanelState::Opening);
    engine->AdvanceSeconds(0.3f);
    EXPECT_EQ(view->GetViewStatus(), PanelState::Opened);
    EXPECT_EQ(view->lastNormalized(), 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // The first open and the close were both cut, so only the last open leaves an entry.
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"opened"}));
}

TEST_F(ScrubbedViewTest, AMirroredOpenAlreadyAtItsEndFinishesAtOnce) {
    ViewAnimSystem::ViewAnimator* view = MakeView();
    // The Execute calls go straight to the animation, past Open and Close, so that the finish
    // callbacks can be counted on their own.
    view->ExecuteOpenInstant(nullptr);  // shows time 1
    int finished = 0;
    view->ExecuteOpen(1, nullptr, [&] { ++finished; });
    // Checked before the clock moves: with no distance left to play, the callback runs inside
    // ExecuteOpen. The advance that follows looks for a second, delayed call.
    EXPECT_EQ(finished, 1);
    engine->AdvanceSeconds(1.1f);
    EXPECT_EQ(finished, 1);
    view->ExecuteClose(1, nullptr, [&] { ++finished; });
    engine->AdvanceSeconds(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(view->lastNormalized(), 0.5f, 0.02f);
    engine->AdvanceSeconds(0.6f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(view->lastNormalized(), 0);
}

TEST_F(ScrubbedViewTest, DeactivationDuringACloseSnapsClosedAndFinishesOnce) {
    ViewAnimSystem::ViewAnimator* view = MakeView();
    view->OpenInstant();
    view->Close();
    engine->AdvanceSeconds(0.3f);
    view->gameObject()->SetActive(false);
    // No frame runs between SetActive and these checks, so the snap must happen during the
    // deactivation itself.
    EXPECT_EQ(view->GetViewStatus(), PanelState::Closed);
    EXPECT_EQ(view->lastNormalized(), 0);
    // Longer than the 0.7 s the close had left, so a second "closed" from the interrupted run
    // would be caught.
    engine->AdvanceSeconds(1);
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"opened", "closed"}));
}

// A view inside a window: the window closes (its object goes off) while the
// view is still opening. The view finishes its open instead of staying
// Opening, so later requests are judged from a state it can leave.
TEST_F(ScrubbedViewTest, DeactivationDuringAnOpenSnapsOpenAndTheViewOpensAndClosesAgain) {
    ViewAnimSystem::ViewAnimator* view = MakeView();
    platform::SceneObject* parent = MakeObject("Window", true);
    // The view hangs below a parent so that the test can switch it off from above, leaving the
    // view's own active flag alone.
    view->gameObject()->transform()->SetParent(parent->transform(), false);
    view->CloseInstant();
    // Drops what the set-up close recorded, so the list starts with the open under test.
    phases.seen.clear();
    view->Open();
    engine->AdvanceSeconds(0.3f);
    parent->SetActive(false);
    EXPECT_EQ(view->GetViewStatus(), PanelState::Opened);
    EXPECT_EQ(view->lastNormalized(), 1);
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"opened"}));
    engine->AdvanceSeconds(1);
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"opened"}));  // once

    parent->SetActive(true);
    view->Close();
    engine->AdvanceSeconds(1.1f);
    EXPECT_EQ(view->GetViewStatus(), PanelState::Closed);
    view->Open();
    engine->AdvanceSeconds(1.1f);
    EXPECT_EQ(view->GetViewStatus(), PanelState::Opened);
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"opened", "closed", "opened"}));
}

TEST_F(PanelAnimationTest, AWindowWhoseAnimatorGoesOffDuringAnOpenFinishesTheOpen) {
    platform::SceneObject* o = MakePanelObject("W");
    auto* animator = o->AddComponent<platform::Animator>();
    animator->runtimeAnimatorController =
        engine->resources().Load<platform::AnimatorController>("Anim/Panel");
    auto* strategy = o->AddComponent<WindowSystem::WindowAnimAnimator>();
    strategy->animator = animator;
    auto* window = o->AddComponent<WindowSystem::Window>();
    window->windowAnim = strategy;
    // Open and Close take no duration here, so these fields set it, unlike the tests that call
    // OpenInDuration.
    window->openDuration = window->closeDuration = 1;
    phases.Watch(*window);
    platform::SceneObject* parent = MakeObject("Screen", true);
    // Window, strategy and animator share one object, so switching the parent off stops all three
    // at once in the middle of the open.
    o->transform()->SetParent(parent->transform(), false);
    window->Open();
    engine->AdvanceSeconds(0.3f);
    parent->SetActive(false);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(phases.seen, (std::vector<std::string>{"opened"}));
    parent->SetActive(true);
    // Works only because the window reached Opened while it was hidden; the 1.1 s then covers the
    // whole 1 s close.
    window->Close();
    engine->AdvanceSeconds(1.1f);
    EXPECT_TRUE(window->IsClosed());
}

}  // namespace
}  // namespace Morvane::UiTesting
