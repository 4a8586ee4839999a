/*
 * Builds the whole-service operations, hiding all and the "any" queries, out of the per-placement
 * calls that a network's service supplies.
 */
#include "ads/formats/view/ViewAdsService.h"

#include "ads/core/AdsErrorLogger.h"

namespace Morvane::AdsSystem {

template <class Traits>
void ViewAdsService<Traits>::HideAll() {
    // The flag is raised just while the names are listed, which is where a not-supported service
    // would report itself; it is lowered before the hides, so that later reports are logged again.
    AdsErrorLogger::stopLogNotSupportAds = true;
    const std::vector<std::string> names = GetListPlacementName();
    AdsErrorLogger::stopLogNotSupportAds = false;
    for (const std::string& name : names) Hide(name);
}

template <class Traits>
bool ViewAdsService<Traits>::IsAnyShowing() requires Traits::hasShowingQueries {
    for (const std::string& name : GetListPlacementName())
        if (IsShowing(name)) return true;
    return false;
}

template <class Traits>
bool ViewAdsService<Traits>::IsAnyShowingOrWillShow() requires Traits::hasShowingQueries {
    for (const std::string& name : GetListPlacementName())
        if (IsShowingOrWillShow(name)) return true;
    return false;
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/view/ViewInstances.h"
MORVANE_VIEW_INSTANTIATE(ViewAdsService)
