/*
 * Checks objects that hold back a routine, or a caller that polls keepWaiting, until time has
 * passed, an action was called or a button was clicked. Some tests poll the wait directly, and
 * others yield it from a routine that the dispatcher steps frame by frame, which is why the
 * fixture starts the dispatcher first. The button tests also count listeners, since a wait or
 * token hooked to a button must let go of it once it has ended or been destroyed.
 */
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/core/Tasks.h"
#include "platform/ui/Button.h"
#include "reactive/ButtonExtension.h"
#include "reactive/WaitForActionInvoke.h"
#include "reactive/WaitForButtonClick.h"
#include "reactive/WaitForSecondsUnscaledTime.h"
#include "reactive/WaitForTaskEnd.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class WaitsTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
    }
};

// Yields `wait` once and records the unscaled time at which it resumed.
platform::Routine YieldOnce(std::shared_ptr<platform::CustomWait> wait, float* resumedAt) {
    // Holds the routine here until the wait ends; the caller's -1 is overwritten only after that.
    co_yield wait;
    *resumedAt = platform::Time::unscaledTime();
}

platform::Routine YieldTwice(std::shared_ptr<platform::CustomWait> wait, float* first, float* second) {
    co_yield wait;
    *first = platform::Time::unscaledTime();
    // Yields the very same object again, so the wait has to start a fresh count instead of ending
    // at once.
    co_yield wait;
    *second = platform::Time::unscaledTime();
}

TEST_F(WaitsTest, UnscaledSecondsCountFromFirstPollAndRestartWhenYieldedAgain) {
    auto wait = std::make_shared<WaitForSecondsUnscaledTime>(2);
    // If the count ran from construction, these 5 s would use up the 2 s wait and first - start
    // would be near 0.
    engine->AdvanceSeconds(5);  // created 5 s before it is yielded
    float start = platform::Time::unscaledTime(), first = -1, second = -1;
    platform::Time::set_timeScale(0);  // unscaled: the time scale does not matter
    MorvaneRx::RunCoroutine(YieldTwice(wait, &first, &second));
    // Six seconds leave room for both waits of 2 s; the tolerance of 0.05 allows for resuming only
    // on a frame.
    engine->AdvanceSeconds(6);
    platform::Time::set_timeScale(1);
    EXPECT_NEAR(first - start, 2.0f, 0.05f);
    EXPECT_NEAR(second - first, 2.0f, 0.05f);
}

TEST_F(WaitsTest, ActionInvokeWaitsForTheNextCallThroughTheVariable) {
    int previous = 0;
    std::function<void()> action = [&] { ++previous; };
    // The wait hooks into the variable itself: calling `action` later ends the wait and still runs
    // the function it held before, so `previous` becomes 1.
    WaitForActionInvoke wait(action);
    EXPECT_TRUE(wait.keepWaiting());
    action();
    EXPECT_FALSE(wait.keepWaiting());
    EXPECT_EQ(previous, 1);
}

TEST_F(WaitsTest, ButtonClickWaitCountsClicksAndRemovesItsListener) {
    auto* button = engine->CreateObject("button")->AddComponent<platform::Button>();
    // Three clicks are needed, so after two the wait still holds and the third ends it.
    WaitForButtonClick wait(button, 3);
    EXPECT_EQ(button->onClick.runtimeListenerCount(), 1u);
    button->Click();
    button->Click();
    EXPECT_TRUE(wait.keepWaiting());
    button->Click();
    EXPECT_FALSE(wait.keepWaiting());
    EXPECT_EQ(button->onClick.runtimeListenerCount(), 0u);
}

TEST_F(WaitsTest, ButtonClickWaitEndsWhenButtonIsMissingOrDestroyed) {
    // A null button is reported once as an error and the wait is over from the start; otherwise a
    // routine yielding it would hang for ever.
    WaitForButtonClick missing(nullptr);
    EXPECT_FALSE(missing.keepWaiting());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Button to wait is null!"));
    auto* object = engine->CreateObject("button");
    auto* button = object->AddComponent<platform::Button>();
    auto wait = std::make_unique<WaitForButtonClick>(button);
    EXPECT_TRUE(wait->keepWaiting());
    // No click can come from a destroyed button, so its loss has to end the wait as well.
    engine->Destroy(object);
    engine->RunFrame();
    EXPECT_FALSE(wait->keepWaiting());
}

TEST_F(WaitsTest, ButtonClickWaitDestroyedFirstLeavesNoListener) {
    auto* button = engine->CreateObject("button")->AddComponent<platform::Button>();
    { WaitForButtonClick wait(button, 2); }
    EXPECT_EQ(button->onClick.runtimeListenerCount(), 0u);
    // The wait is gone by now; a listener left behind would be called on a dead object.
    button->Click();
}

TEST_F(WaitsTest, WaitClickFinishesOnNextClickOnly) {
    auto* button = engine->CreateObject("button")->AddComponent<platform::Button>();
    auto token = ButtonExtension::WaitClick(button);
    EXPECT_FALSE(token->IsFinished());
    button->Click();
    EXPECT_TRUE(token->HasResulted());
    EXPECT_EQ(button->onClick.runtimeListenerCount(), 0u);
    // The token is already finished. A listener still attached would try to finish it again, so
    // the empty error log shows that this click goes unheard.
    button->Click();
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 0u);
    EXPECT_THROW(ButtonExtension::WaitClick(static_cast<platform::Button*>(nullptr)), NullReferenceException);
}

TEST_F(WaitsTest, WaitClickOnAClickEvent) {
    // A bare event works like a button here: one Invoke finishes the token and takes the listener
    // off.
    platform::Event<> onClick;
    auto token = ButtonExtension::WaitClick(onClick);
    onClick.Invoke();
    EXPECT_TRUE(token->HasResulted());
    EXPECT_EQ(onClick.runtimeListenerCount(), 0u);
}

TEST_F(WaitsTest, RoutineYieldingAButtonWaitResumesAfterTheClick) {
    auto* button = engine->CreateObject("button")->AddComponent<platform::Button>();
    float resumed = -1;
    MorvaneRx::RunCoroutine(YieldOnce(std::make_shared<WaitForButtonClick>(button), &resumed));
    engine->RunFrames(2);
    // Unscaled time is not negative, so the sign alone tells whether the routine has resumed.
    EXPECT_LT(resumed, 0);
    button->Click();
    // The click only ends the wait; the routine goes on when the next frame polls it.
    engine->RunFrame();
    EXPECT_GE(resumed, 0);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
