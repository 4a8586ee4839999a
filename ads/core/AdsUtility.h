#pragma once
// Delayed actions of the format managers, run by a step routine on the
// dispatcher: 10 frames, then the delay in unscaled seconds (when above 0),
// then the action (when given). Main thread only.

#include <functional>

namespace Morvane::AdsSystem {

class AdsUtility {
public:
    static void CallDelay_LoadsAdsAfterShow(float delayTime, std::function<void()> loadAction);
    static void CallDelay_DestroyAdsCell(float delayTime, std::function<void()> destroyAction);
};

}  // namespace Morvane::AdsSystem
