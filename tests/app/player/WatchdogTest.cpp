// The watchdog: stuck once one wait has lasted the limit with no scene load;
// a new wait or a scene load starts the count again; nothing waited on is never stuck.

#include <gtest/gtest.h>

#include "app/Watchdog.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/WaitingOn.h"

using platform::WaitingOn;
using player::Watchdog;

namespace {

class WatchdogTest : public ::testing::Test {
protected:
    void TearDown() override { WaitingOn::Clear(); }
    // Advances the engine to `t` seconds of unscaled time and asks the watchdog.
    bool At(float t, int scene = 1) {
        while (platform::Time::unscaledTime() < t - 1e-4f) engine.RunFrame();
        return watchdog.Stuck(platform::Time::unscaledTime(), scene);
    }
    platform::Engine engine;
    Watchdog watchdog{10};
};

TEST_F(WatchdogTest, OneWaitThatLastsTheLimitIsStuckAndNamesIt) {
    EXPECT_FALSE(At(0));
    EXPECT_FALSE(At(20)) << "nothing waited on";
    WaitingOn::Set("BootGame: a step");
    EXPECT_FALSE(At(25));
    WaitingOn::Set("BootGame: a step");  // the same wait again: no progress
    EXPECT_FALSE(At(29.9f));
    EXPECT_TRUE(At(30.1f));
    EXPECT_EQ(watchdog.Describe(), "Player: no progress for 10 s, still waiting on \"BootGame: a step\"");
}

TEST_F(WatchdogTest, ANewWaitOrASceneLoadStartsTheCountAgain) {
    WaitingOn::Set("first");
    EXPECT_FALSE(At(8));
    WaitingOn::Set("second");
    EXPECT_FALSE(At(17));
    EXPECT_TRUE(At(18.1f));
    EXPECT_FALSE(At(19, 2)) << "a scene load is progress";
    EXPECT_FALSE(At(28.9f, 2));
    EXPECT_TRUE(At(29.1f, 2));
    WaitingOn::ClearIf("another");
    EXPECT_TRUE(At(29.2f, 2)) << "only the owner of a wait clears it";
    WaitingOn::ClearIf("second");
    EXPECT_FALSE(At(60, 2));
}

}  // namespace
