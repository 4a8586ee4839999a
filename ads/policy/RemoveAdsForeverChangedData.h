#pragma once
// What onRemoveAdsForeverChanged carries: the flag as stored.

namespace Morvane::AdsSystem {

struct RemoveAdsForeverChangedData {
    bool removedAdsForever = false;
};

}  // namespace Morvane::AdsSystem
