// The demo components: the view demo's open, wait, delayed close and wait,
// and the window demo's frame lines.

#include "framework/sample/TestMethodViewAnim.h"
#include "framework/sample/TestWindowSystem.h"
#include "framework/ui/anim/ViewAnimTween.h"
#include "tests/framework/ui/UiFixture.h"

namespace Morvane::UiTesting {
namespace {

class PanelDemoTest : public UiTest {};

TEST_F(PanelDemoTest, TheViewDemoWaitsOnEachPhase) {
    platform::SceneObject* v = MakeObject("View");
    auto* view = v->AddComponent<ViewAnimSystem::ViewAnimInstant>();
    view->m_firstAction.m_actionType = static_cast<ViewAnimSystem::Core::FirstAction::ActionType>(9);
    platform::SceneObject* d = MakeObject("Demo");
    auto* demo = d->AddComponent<ViewAnimSystem::TestMethodViewAnim>();
    demo->viewAnim = view;
    demo->runOnStart = true;
    log.Clear();
    d->SetActive(true);
    engine->RunFrames(2);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"ViewAnim 1 open: Opening", "ViewAnim 1 opened: Opened",
                                                     "Wait open", "Wait opened"}));
    log.Clear();
    engine->AdvanceSeconds(1.8f);
    EXPECT_TRUE(log.Texts().empty());  // the close waits 2 s
    engine->AdvanceSeconds(0.4f);
    // An instant close fires both phases at once; the routine sees the tokens after.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"ViewAnim 1 close: Closing", "ViewAnim 1 closed: Closed",
                                                     "Wait close", "Wait closed"}));
    EXPECT_EQ(view->GetViewStatus(), PanelSystem::PanelState::Closed);
}

TEST_F(PanelDemoTest, TheWindowDemoLogsItsFrames) {
    engine->RunFrames(3);
    platform::SceneObject* d = MakeObject("Demo");
    d->AddComponent<WindowSystem::TestWindowSystem>();
    d->SetActive(true);
    engine->RunFrames(2);
    EXPECT_TRUE(log.Contains("Awake frame: 3"));
    EXPECT_TRUE(log.Contains("Start frame: 4"));
    EXPECT_TRUE(log.Contains("One frame after awake: 4"));
}

}  // namespace
}  // namespace Morvane::UiTesting
