// The no-internet popup over the level flow, on the virtual clock: offline
// during the merge phase, the game pauses behind the window and merge input
// goes off; back online 5 s later, the window closes about 1 s after, the
// game resumes and merge input is back on. With "require_internet" 0 it never
// opens, from the level flow or at scene start.

#include "framework/ui/window/WindowManager.h"
#include "game/ui/CheckAndShowPopupNoInternet.h"
#include "game/ui/PopupNoInternetManager.h"
#include "platform/core/Application.h"
#include "tests/game/level/LevelFlowFixture.h"

namespace leveltest {
namespace {

using Morvane::WindowSystem::WindowManager;
using platform::Application;
using platform::NetworkReachability;

// Builds on the level fixture for its scene and run helpers, and adds the clean-up of two
// process-wide values that a popup test changes.
class PopupNoInternetManagerTest : public LevelFlowTest {
protected:
    void TearDown() override {
        // Reachability and time scale are static, so they outlive the game. A test that ends
        // offline or paused would otherwise hand that state to the next one.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::Time::set_timeScale(1);
        LevelFlowTest::TearDown();
    }
    // Null means that the window has not been created. A window that has closed still exists and
    // is returned in state Closed, so a non-null result does not mean that it is open.
    static Morvane::WindowSystem::Window* Popup() {
        return WindowManager::IsHasWindowInstance(UI::PopupNoInternetManager::windowName)
                   ? WindowManager::GetWindow(UI::PopupNoInternetManager::windowName)
                   : nullptr;
    }
};

TEST_F(PopupNoInternetManagerTest, OfflineDuringTheMergeForFiveSecondsPausesAboutSixAndGivesMergeInputBack) {
    StartScene(1);
    RunToTheBoard();
    ASSERT_TRUE(MergeInputOn());
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    ASSERT_TRUE(RunUntil([] { return platform::Time::timeScale() == 0; }, 1));
    // Unscaled time, because the scaled clock stands still at time scale 0 and would measure a
    // pause of no length.
    const float pausedAt = platform::Time::unscaledTime();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(MergeInputOn());
    Seconds(2.5f);
    EXPECT_EQ(Popup()->windowState(), PanelState::Opened);
    Seconds(2.5f);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(RunUntil([] { return platform::Time::timeScale() == 1; }, 3));
    const float paused = platform::Time::unscaledTime() - pausedAt;
    // 2.5 s and 2.5 s offline after the pause began, plus about 1 s until the window lets go, make
    // 6 s.
    EXPECT_NEAR(paused, 6.0f, 0.1f);
    EXPECT_TRUE(MergeInputOn());
    // The game resumes before the window has finished closing, so its state is checked a second
    // later.
    Seconds(1);
    EXPECT_EQ(Popup()->windowState(), PanelState::Closed);
    EXPECT_EQ(controller->gameState, GameState::Merge);
}

// The window gives merge input back only if it was on before. Here the crowd is still running, and
// switching it on would open the merge in the middle of the run.
TEST_F(PopupNoInternetManagerTest, OfflineDuringTheRunLeavesMergeInputOffAfterTheWindowCloses) {
    StartScene(1);
    controller->StartLevel();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Seconds(2);
    EXPECT_EQ(platform::Time::timeScale(), 0);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([] { return platform::Time::timeScale() == 1; }, 3));
    EXPECT_FALSE(MergeInputOn());
}

// No level is started: the component alone must find the missing connection and pause the game
// within its first frame.
TEST_F(PopupNoInternetManagerTest, TheSceneStartCheckOpensThePopupWhenOffline) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    engine->CreateObject("Check Internet")->AddComponent<UI::CheckAndShowPopupNoInternet>();
    engine->RunFrame();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(platform::Time::timeScale(), 0);
}

TEST_F(PopupNoInternetManagerTest, WithRequireInternetZeroThePopupNeverOpens) {
    FetchRemoteConfig({{"require_internet", "0"}});
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // Covers both ways to the popup in one game: this component at scene start and the level flow
    // after it.
    engine->CreateObject("Check Internet")->AddComponent<UI::CheckAndShowPopupNoInternet>();
    StartScene(1);
    RunToTheBoard();
    // Well past the 1 s within which the popup pauses the game in the first test.
    Seconds(3);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_TRUE(MergeInputOn());
}

}  // namespace
}  // namespace leveltest
