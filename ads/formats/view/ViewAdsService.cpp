#include "ads/formats/view/ViewAdsService.h"

#include "ads/core/AdsErrorLogger.h"
#include "ads/formats/common/PlacementList.h"

namespace Morvane::AdsSystem {

template <class Traits>
void ViewAdsService<Traits>::HideAll() {
    AdsErrorLogger::stopLogNotSupportAds = true;
    const std::vector<std::string> names = GetListPlacementName();
    AdsErrorLogger::stopLogNotSupportAds = false;
    for (const std::string& name : names) Hide(name);
}

template <class Traits>
std::vector<std::string> ViewAdsService<Traits>::GetListPlacementName() {
    return PlacementList::Names(GetListPlacement());
}

template <class Traits>
bool ViewAdsService<Traits>::IsAnyReady() {
    for (const std::string& name : GetListPlacementName())
        if (IsReady(name)) return true;
    return false;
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
