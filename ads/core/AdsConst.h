#pragma once
// Timing constants of the ads framework.

namespace Morvane::AdsSystem {

struct AdsConst {
    // Seconds between the end of a show and the reload of its placement.
    static constexpr float delayTimeLoadAfterEndShow = 3;
    // Seconds before a cell is destroyed; kept for networks that want it.
    static constexpr float delayTimeDestroyAdsCell = 1;
};

}  // namespace Morvane::AdsSystem
