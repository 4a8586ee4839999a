#include "ads/formats/fullscreen/FullScreenAdsService.h"

namespace Morvane::AdsSystem {

template <class Traits>
void FullScreenAdsService<Traits>::LoadAllPlacementNotReady() {
    for (const std::string& name : GetListPlacementName())
        if (!IsReady(name)) Load(name);
}

template <class Traits>
std::vector<std::string> FullScreenAdsService<Traits>::GetListPlacementName() {
    std::vector<std::string> names;
    for (const AdsPlacement& placement : GetListPlacement()) names.push_back(placement.name);
    return names;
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
