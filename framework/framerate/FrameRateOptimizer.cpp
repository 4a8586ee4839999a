/*
 * Turns the display's refresh rate into a target from a fixed list and hands it to the engine.
 * Optimize reads the rate once, so its check, the target and both log lines rest on one value.
 */
#include "framework/framerate/FrameRateOptimizer.h"

#include <cmath>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Morvane::Utilities {
namespace {
int CurrentRefreshRate() {
    // Rounds to nearest: 59.94 counts as 60, where a plain cast would give 59.
    return static_cast<int>(std::lround(platform::Screen::refreshRate()));
}
}  // namespace

const std::vector<int>& FrameRateOptimizer::listRefreshRate() {
    static const std::vector<int> list{30, 60, 75, 90, 120, 140, 144, 160, 165, 180, 200, 240};
    return list;
}

int FrameRateOptimizer::CalculateAppropriateFrameRate() {
    return CalculateAppropriateFrameRate(CurrentRefreshRate());
}

int FrameRateOptimizer::CalculateAppropriateFrameRate(int refreshRate) {
    // The list must stay ascending, since the first match wins: 63 gives 60, 64 gives 75, and 250
    // exceeds 240 + 3 and is returned unchanged.
    for (int t : listRefreshRate())
        if (refreshRate <= t + 3) return t;
    return refreshRate;
}

void FrameRateOptimizer::Optimize() {
    const int refreshRate = CurrentRefreshRate();
    // Zero would match the first entry and set a target of 30, so it is stopped here.
    if (refreshRate == 0) {
        platform::Log::Error("Refresh Rate is zero, please wait a frame to get refresh rate");
        return;
    }
    const int target = CalculateAppropriateFrameRate(refreshRate);
    platform::Time::set_targetFrameRate(target);
    platform::Log::Info("Refresh Rate: " + std::to_string(refreshRate));
    platform::Log::Info("TargetFrameRate: " + std::to_string(target));
}

}  // namespace Morvane::Utilities
