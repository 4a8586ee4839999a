// The rate popup as the game scene holds it, through each path: every
// opening counted, the close button after two real seconds, four stars or
// fewer closing it, five stars launching the review flow (after a request
// still under way), the request's and the launch's errors, and a review
// answer that never comes ending after the bounded wait with the toast.

#include <gtest/gtest.h>

#include "game/data/RateDI.h"
#include "game/popups/PopupRateManager.h"
#include "platform/sdk/review/SimulatedReviewManager.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using Morvane::ViewAnimSystem::ViewStatus;
using platform::LogLevel;
using platform::sdk::Delivery;
using platform::sdk::Outcome;
using platform::sdk::SimulatedReviewManager;
using UI::PopupRateManager;

// Opens the rate popup through the screen controller, picks stars and clicks its buttons against a
// simulated review service. The review request starts with the opening, while the launch follows
// the rate button at five stars, so a test scripts the service's answers before it opens the
// popup. The outcome is read from the view's status, the loading overlay, the toasts, the log and
// the recorded launch calls.
class PopupRateManagerTest : public popupstest::PopupsTest {
protected:
    static SimulatedReviewManager& review() { return SimulatedReviewManager::Get(); }
    PopupRateManager* OpenRate() {
        ui().ActiveRatePopup();
        engine->RunFrame(0.05f);
        return Find<PopupRateManager>();
    }
    // Takes the star number from 1 to 5, while the list counts from 0.
    void Stars(PopupRateManager* popup, int n) {
        ASSERT_TRUE(popup->listButtonStar[static_cast<std::size_t>(n - 1)].Lock()->Click());
    }
    // Reads the stars from the sprites on screen, so the tests compare what the player sees and
    // not just numberOfStars.
    static std::vector<bool> Filled(PopupRateManager* popup) {
        std::vector<bool> out;
        for (const auto& star : popup->listButtonStar)
            out.push_back(star.Lock()->gameObject()->GetComponent<platform::Image>()->sprite() ==
                          popup->filledStarSprite.Lock());
        return out;
    }
    static int Launches() { return static_cast<int>(review().recorder().Calls("LaunchReviewFlow").size()); }
};

TEST_F(PopupRateManagerTest, EachOpeningCountsAndTheCloseButtonWaitsTwoRealSeconds) {
    StartScene();
    for (int opening = 1; opening <= 2; ++opening) {
        PopupRateManager* popup = OpenRate();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(DataSystem::RateDI::OpenCount(), opening);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Init review manager"));
        EXPECT_EQ(Text(popup->textDes), "给我们5星好评");
        EXPECT_FALSE(Shown(popup->buttonRate));
        EXPECT_FALSE(Shown(popup->buttonClose));
        platform::Time::set_timeScale(0);  // real time, whatever the game's time scale
        // OpenRate has already run 0.05 seconds, so this check falls at 1.95 and the next one at
        // 2.1, either side of the two seconds.
        RunSeconds(1.9f);
        EXPECT_FALSE(Shown(popup->buttonClose));
        RunSeconds(0.15f);
        EXPECT_TRUE(Shown(popup->buttonClose));
        // Put back before the close is timed, and so that the second opening starts at normal
        // speed.
        platform::Time::set_timeScale(1);
        ASSERT_TRUE(popup->buttonClose.Lock()->Click());
        RunSeconds(1);
        EXPECT_EQ(Status(ui().rateUI), ViewStatus::Closed);
    }
    // Reads the count back from the saved data, to show that it was not merely held in memory.
    Reopen();
    EXPECT_EQ(DataSystem::RateDI::OpenCount(), 2) << "saved";
}

TEST_F(PopupRateManagerTest, FourStarsOrFewerCloseWithoutAReview) {
    StartScene();
    PopupRateManager* popup = OpenRate();
    RunSeconds(0.5f);
    Stars(popup, 3);
    EXPECT_EQ(popup->numberOfStars, 3);
    EXPECT_EQ(Filled(popup), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(Shown(popup->buttonRate));
    // A second choice replaces the first: the fourth star fills and the fifth stays empty.
    Stars(popup, 4);
    EXPECT_EQ(Filled(popup), (std::vector<bool>{true, true, true, true, false}));
    ASSERT_TRUE(popup->buttonRate.Lock()->Click());
    RunSeconds(1);
    EXPECT_EQ(Status(ui().rateUI), ViewStatus::Closed);
    EXPECT_EQ(Launches(), 0);
    // The stars stay as they were at the next opening.
    OpenRate();
    EXPECT_EQ(popup->numberOfStars, 4);
    EXPECT_EQ(Filled(popup), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(PopupRateManagerTest, FiveStarsWaitForTheRequestThenLaunchTheReviewAndClose) {
    // Forty frames hold the request open past the click, so the click meets an answer still on its
    // way.
    review().Script("RequestReviewFlow", {Outcome::Ok(), Delivery::AfterFrames(40)});
    StartScene();
    PopupRateManager* popup = OpenRate();
    Stars(popup, 5);
    ASSERT_TRUE(popup->buttonRate.Lock()->Click());
    EXPECT_TRUE(Shown(popup->overlayLoading)) << "the request is still under way";
    // With the frame run by OpenRate this makes 21 frames, still short of the 40 the answer takes.
    engine->RunFrames(20);
    EXPECT_TRUE(Shown(popup->overlayLoading));
    EXPECT_EQ(Launches(), 0);
    // Up to 30 more frames carry the count past 40. The loop ends on the launch itself, so the
    // popup can still be seen open before its delayed close.
    for (int i = 0; i < 30 && review().launchedFlows() == 0; ++i) engine->RunFrame();
    EXPECT_EQ(review().launchedFlows(), 1);
    EXPECT_FALSE(Shown(popup->overlayLoading));
    EXPECT_EQ(Status(ui().rateUI), ViewStatus::Opened) << "closed 0.2 s after the flow";
    RunSeconds(1);
    EXPECT_EQ(Status(ui().rateUI), ViewStatus::Closed);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(PopupRateManagerTest, AFailedRequestShowsTheToastAndKeepsThePopupOpen) {
    // The call completes, but its answer carries an error name, unlike a call that never answers.
    review().Script("RequestReviewFlow", {Outcome::Ok("PlayStoreNotFound"), Delivery::AfterFrames(2)});
    StartScene();
    PopupRateManager* popup = OpenRate();
    // Lets the failed answer arrive first, so the click finds an error already there and the toast
    // comes within one frame.
    RunSeconds(0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "request review error: PlayStoreNotFound"));
    Stars(popup, 5);
    ASSERT_TRUE(popup->buttonRate.Lock()->Click());
    engine->RunFrame();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"连接错误，请稍后再试"}));
    EXPECT_FALSE(Shown(popup->overlayLoading));
    EXPECT_EQ(Launches(), 0);
    RunSeconds(1);
    EXPECT_EQ(Status(ui().rateUI), ViewStatus::Opened);
}

TEST_F(PopupRateManagerTest, AFlowThatFailsToLaunchIsLoggedAndThePopupStaysOpen) {
    review().Script("LaunchReviewFlow", {Outcome::Ok("InternalError"), Delivery::AfterFrames(3)});
    StartScene();
    PopupRateManager* popup = OpenRate();
    RunSeconds(0.5f);
    Stars(popup, 5);
    ASSERT_TRUE(popup->buttonRate.Lock()->Click());
    // Two frames more than the launch needs to deliver its error.
    engine->RunFrames(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "launch review error: InternalError"));
    EXPECT_FALSE(Shown(popup->overlayLoading));
    RunSeconds(1);
    EXPECT_EQ(Status(ui().rateUI), ViewStatus::Opened);
    EXPECT_FALSE(popup->playReviewInfo.has_value()) << "used up: the next opening asks again";
}

TEST_F(PopupRateManagerTest, AReviewAnswerThatNeverComesEndsAfterTheBoundedWait) {
    struct Case {
        const char* call;
        const char* error;
    };
    // The first case silences the request and the second the launch, so both waits are shown to
    // end, each with its own log line.
    for (const Case c : {Case{"RequestReviewFlow", "request review error: no answer in time"},
                         Case{"LaunchReviewFlow", "launch review error: no answer in time"}}) {
        SCOPED_TRACE(c.call);
        review().Script(c.call, {Outcome::Never(), Delivery::Inline()});
        // The scene is loaded on the first pass and shared by the second.
        if (!UI::UIController::Instance()) StartScene();
        // The previous pass leaves the popup open, and it has to be closed before it can open
        // again and send a new request.
        ui().rateUI.Lock()->CloseInstant();
        PopupRateManager* popup = OpenRate();
        RunSeconds(0.5f);
        Stars(popup, 5);
        ASSERT_TRUE(popup->buttonRate.Lock()->Click());
        // The popup has been open for 0.55 seconds at the click, so whether the wait runs from the
        // opening or from the click, this check falls before its end and the one 1.1 seconds later
        // falls after it.
        RunSeconds(PopupRateManager::reviewAnswerTimeout - 1);
        EXPECT_TRUE(Shown(popup->overlayLoading)) << "still waiting";
        EXPECT_TRUE(Toasts().empty());
        RunSeconds(1.1f);
        EXPECT_FALSE(Shown(popup->overlayLoading));
        EXPECT_EQ(Toasts(), (std::vector<std::string>{"连接错误，请稍后再试"}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(Status(ui().rateUI), ViewStatus::Opened);
        // Needed by the next pass, which expects no toast while it waits.
        RunSeconds(5);  // the toast goes
    }
}

}  // namespace
