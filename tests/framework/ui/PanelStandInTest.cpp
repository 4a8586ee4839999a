// Panels that stand for another: a window avatar and a view mask pass their
// requests on and, once asked once, follow the other panel's firing changes.

#include "framework/ui/anim/ViewAnimTween.h"
#include "framework/ui/view/ViewAnimMask.h"
#include "framework/ui/window/WindowAvatar.h"
#include "tests/framework/ui/UiFixture.h"

namespace Morvane::UiTesting {
namespace {

using PanelSystem::PanelState;

class PanelStandInTest : public UiTest {};

TEST_F(PanelStandInTest, AnAvatarForwardsAndFollowsOnlyAfterItWasAsked) {
    platform::SceneObject* source = MakeObject("Source");
    auto* window = source->AddComponent<WindowSystem::Window>();
    window->openDuration = window->closeDuration = 0;
    platform::SceneObject* standIn = MakeObject("Avatar", true);
    auto* avatar = standIn->AddComponent<WindowSystem::WindowAvatar>();
    avatar->originalWindow = window;
    avatar->firstAction.actionType =
        static_cast<WindowSystem::FirstAction::ActionType>(9);  // acts not by itself
    std::vector<WindowSystem::Window*> seen;
    avatar->windowEvents.onOpened.AddListener(
        [&](WindowSystem::WindowEventData d) { seen.push_back(d.window); });

    window->Open();  // before the avatar was asked: not followed
    EXPECT_EQ(avatar->windowState(), PanelState::Null);
    EXPECT_EQ(avatar->GetWindowObject(), source);
    avatar->Close();
    EXPECT_EQ(window->windowState(), PanelState::Closed);
    EXPECT_EQ(avatar->windowState(), PanelState::Closed);
    EXPECT_EQ(avatar->preWindowState(), PanelState::Closing);
    window->OpenSilent();  // a change without events is not followed
    EXPECT_EQ(avatar->windowState(), PanelState::Closed);
    window->Close();
    window->Open();
    EXPECT_EQ(avatar->windowState(), PanelState::Opened);
    EXPECT_EQ(seen, std::vector<WindowSystem::Window*>{window});  // the source's event data
}

TEST_F(PanelStandInTest, AMaskFollowsWithItsOwnTokens) {
    platform::SceneObject* masked = MakeObject("Masked");
    auto* view = masked->AddComponent<ViewAnimSystem::ViewAnimInstant>();
    platform::SceneObject* standIn = MakeObject("Mask", true);
    auto* mask = standIn->AddComponent<ViewAnimSystem::ViewAnimMask>();
    mask->m_viewAnimToMask = view;
    mask->m_firstAction.m_actionType = static_cast<ViewAnimSystem::Core::FirstAction::ActionType>(9);
    auto opened = mask->WaitOpened();
    mask->Open();
    EXPECT_EQ(view->GetViewStatus(), PanelState::Opened);
    EXPECT_EQ(mask->GetViewStatus(), PanelState::Opened);
    EXPECT_TRUE(opened->HasResulted());
    EXPECT_EQ(mask->GetViewObject(), masked);
    EXPECT_THROW(mask->ExecuteOpenInstant(nullptr), std::logic_error);
}

}  // namespace
}  // namespace Morvane::UiTesting
