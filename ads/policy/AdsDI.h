#pragma once
// The persisted ads state under the save root "ads" of the default database:
// the counts of interstitials and rewarded ads shown and the remove-ads flag,
// whose every set is announced on onRemoveAdsForeverChanged (also when the
// value does not change). Main thread only.

#include "ads/policy/RemoveAdsForeverChangedData.h"
#include "reactive/Subject.h"

namespace Morvane::AdsSystem {

class AdsDI {
public:
    static constexpr const char* ads_key = "ads";
    static constexpr const char* numberOfIntersShown_key = "numberOfIntersShown";
    static constexpr const char* numberOfRewardedShown_key = "numberOfRewardedShown";
    static constexpr const char* remove_ads_forever_key = "remove_ads_forever";

    static int InterShown();
    static void SetInterShown(int count);
    static int RewardedShown();
    static void SetRewardedShown(int count);
    static void IncreaseNumberOfInterShown();
    static void IncreaseNumberOfRewardedShown();

    // The saved flag; false when never set.
    static bool IsRemovedAdsForever();
    // Stores the flag, then emits it.
    static void SetRemovedAdsForeverStatus(bool status);

    static inline RxSystem::Subject<RemoveAdsForeverChangedData> onRemoveAdsForeverChanged;
};

}  // namespace Morvane::AdsSystem
