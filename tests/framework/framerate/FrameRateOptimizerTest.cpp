// The target frame rate picked from the display's refresh rate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/framerate/FrameRateOptimizer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

using Morvane::Utilities::FrameRateOptimizer;

// Checks how a refresh rate becomes a target frame rate, first as a plain calculation over a table
// of rates, then through Optimize, which reads the screen's rate, sets the engine's target and
// logs both numbers. A rate of zero is refused and leaves the target alone.
TEST(FrameRateOptimizerTest, PicksTheFirstListedRateWithinThreeHertz) {
    struct Case {
        int refresh, target;
    };
    // 143 lies within three of both 140 and 144, and the earlier entry wins. 50 and 64 are close
    // to none, so they go up to 60 and 75, while 250 comes back unchanged.
    const Case cases[] = {{30, 30},   {33, 30},   {50, 60},   {60, 60},   {62, 60},   {64, 75},   {90, 90},
                          {120, 120}, {143, 140}, {144, 144}, {165, 165}, {240, 240}, {243, 240}, {250, 250}};
    for (const Case& c : cases)
        EXPECT_EQ(FrameRateOptimizer::CalculateAppropriateFrameRate(c.refresh), c.target) << c.refresh;
}

TEST(FrameRateOptimizerTest, OptimizeSetsTheTargetAndLogs) {
    platform::Engine engine;
    platform::LogCapture log;
    platform::Screen::set_refreshRate(0);
    platform::Time::set_targetFrameRate(-1);
    FrameRateOptimizer::Optimize();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Refresh Rate is zero, please wait a frame to get refresh rate"));
    // The -1 set beforehand is still there, so the zero rate ended the call before the target was
    // written.
    EXPECT_EQ(platform::Time::targetFrameRate(), -1);

    log.Clear();
    platform::Screen::set_refreshRate(62);
    FrameRateOptimizer::Optimize();
    EXPECT_EQ(platform::Time::targetFrameRate(), 60);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Refresh Rate: 62", "TargetFrameRate: 60"}));
    platform::Screen::set_refreshRate(60);
}

}  // namespace
