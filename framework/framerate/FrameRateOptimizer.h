#pragma once
// Picks the target frame rate from the display's refresh rate. Main thread.

#include <vector>

namespace Morvane::Utilities {

class FrameRateOptimizer {
public:
    // Usual display rates, in the order they are tried.
    static const std::vector<int>& listRefreshRate();

    // Sets the engine's target frame rate and logs "Refresh Rate: " and
    // "TargetFrameRate: ". With a refresh rate of 0 it logs an error and
    // changes nothing (the rate may be known a frame later).
    static void Optimize();
    // The first listed rate t with refresh rate <= t + 3, else the refresh rate itself.
    static int CalculateAppropriateFrameRate();
    static int CalculateAppropriateFrameRate(int refreshRate);
};

}  // namespace Morvane::Utilities
