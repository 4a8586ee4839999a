#include "ads/formats/fullscreen/FullScreenAdsService.h"

#include "ads/formats/common/PlacementList.h"

namespace Morvane::AdsSystem {

template <class Traits>
void FullScreenAdsService<Traits>::LoadAllPlacementNotReady() {
    for (const std::string& name : GetListPlacementName())
        if (!IsReady(name)) Load(name);
}

template <class Traits>
std::vector<std::string> FullScreenAdsService<Traits>::GetListPlacementName() {
    return PlacementList::Names(GetListPlacement());
}

template <class Traits>
bool FullScreenAdsService<Traits>::IsAnyReady() {
    for (const std::string& name : GetListPlacementName())
        if (IsReady(name)) return true;
    return false;
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsService)
