#pragma once
// One network's service for the banner or the MRec (BannerAdsService,
// MRecAdsService). Views load on demand when shown, so the load sweep does
// nothing here. The showing queries exist for the banner only. Main thread.

#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "ads/formats/common/PlacementAdsService.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

template <class Traits>
class ViewAdsService : public PlacementAdsService {
public:
    using Position = typename Traits::Position;
    using Size = typename Traits::Size;
    using ShowResult = typename Traits::ShowResult;
    using ShowToken = std::shared_ptr<RxSystem::WaitToken<ShowResult>>;

    void LoadAllPlacementNotReady() override {}
    // Whether the placement is on screen (or will be once loaded). Asked of
    // banners only; the MRec's services answer them without being asked.
    virtual bool IsShowing(const std::string& placementName) = 0;
    virtual bool IsShowingOrWillShow(const std::string& placementName) = 0;
    virtual ShowToken Show(const std::string& placementName, Position position, Size size,
                           OptionalAdsParameters parameters) = 0;
    virtual void Hide(const std::string& placementName) = 0;
    // Hides every listed placement; a not-supported service stays silent here.
    virtual void HideAll();

    bool IsAnyShowing() requires Traits::hasShowingQueries;
    bool IsAnyShowingOrWillShow() requires Traits::hasShowingQueries;
};

}  // namespace Morvane::AdsSystem
