#pragma once
// The base of the format managers, plain objects owned by the facade. Main thread.

namespace Morvane::AdsSystem {

class AdsManager;

class SubAdsManager {
public:
    virtual ~SubAdsManager() = default;
    // Asks every network's service of this format to load its placements that are not ready.
    virtual void LoadAllPlacementNotReady() = 0;

    // The facade; set at the start of its initialization timeline.
    AdsManager* adsManager = nullptr;
};

}  // namespace Morvane::AdsSystem
