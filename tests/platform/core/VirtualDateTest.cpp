// The local date and time on the virtual clock: from the start date, following
// the engine's unscaled time frame by frame; the system clock again once stopped.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/VirtualDate.h"
#include "platform/values/DateClock.h"

using namespace platform;

namespace {

class VirtualDateTest : public ::testing::Test {
protected:
    void TearDown() override { VirtualDate::Follow(std::nullopt); }
    const DateTime start{2026, 1, 1, DateTimeKind::Utc};
};

TEST_F(VirtualDateTest, FollowsTheVirtualClockFromTheStartDate) {
    Engine engine;  // 1/60 s a frame
    VirtualDate::Follow(start);
    EXPECT_EQ(DateClock::Now(), start);
    EXPECT_EQ(DateClock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateClock::UtcNow(), start);  // the run's time zone is UTC
    engine.RunFrames(60);
    // The steps are 32-bit floats (1/60 s is 0.016666668 s): a tick or two off a whole second.
    EXPECT_NEAR(static_cast<double>(DateClock::Now().Ticks() - DateTime(2026, 1, 1, 0, 0, 1).Ticks()), 0, 10);
    Time::set_timeScale(0);  // unscaled time goes on
    engine.AdvanceSeconds(3600);
    EXPECT_EQ(DateClock::Now().Hour(), 1);
    EXPECT_EQ(DateClock::Today(), DateTime(2026, 1, 1));
}

TEST_F(VirtualDateTest, TheSameFramesGiveTheSameDates) {
    std::vector<std::int64_t> ticks[2];
    for (auto& run : ticks) {
        Engine engine;
        VirtualDate::Follow(start);
        for (int i = 0; i < 100; ++i) {
            engine.RunFrame();
            run.push_back(DateClock::Now().Ticks());
        }
    }
    EXPECT_EQ(ticks[0], ticks[1]);
    EXPECT_NEAR(static_cast<double>(ticks[0].back() - start.Ticks()), 100.0 * TimeSpan::TicksPerSecond / 60,
                10);
}

TEST_F(VirtualDateTest, TheRealClockAndAStoppedFollowLeaveTheSystemClock) {
    {
        Engine engine{EngineOptions{.clock = ClockMode::Real}};
        VirtualDate::Follow(start);
        engine.RunFrame();
        EXPECT_EQ(DateClock::Now(), start);  // held, not advanced by real frames
    }
    VirtualDate::Follow(std::nullopt);
    EXPECT_FALSE(DateClock::HasOverride());
    EXPECT_GT(DateClock::Now().Year(), 2000);
    Engine engine;
    engine.RunFrame();
    EXPECT_FALSE(DateClock::HasOverride());
}

TEST_F(VirtualDateTest, StopsAtTheLastDateInsteadOfThrowing) {
    Engine engine;
    VirtualDate::Follow(DateTime(9999, 12, 31, 23, 59, 59));
    engine.AdvanceSeconds(2);
    EXPECT_EQ(DateClock::Now(), DateTime::MaxValue());
}

}  // namespace
