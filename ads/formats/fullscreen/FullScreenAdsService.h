#pragma once
// One network's service for one full-screen format (RewardedAdsService,
// InterstitialAdsService, AppOpenAdsService): the placement list and the
// load and show operations. Every show token it returns must finish with a
// result, never canceled or faulted. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "ads/formats/common/PlacementAdsService.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FullScreenAdsService : public PlacementAdsService {
public:
    using ShowResult = typename Traits::ShowResult;
    using ShowToken = std::shared_ptr<RxSystem::WaitToken<ShowResult>>;

    // Loads every listed placement that is not ready, in list order.
    void LoadAllPlacementNotReady() override;
    virtual void Load(const std::string& placementName) = 0;
    virtual ShowToken Show(const std::string& placementName, OptionalAdsParameters parameters) = 0;
};

}  // namespace Morvane::AdsSystem
