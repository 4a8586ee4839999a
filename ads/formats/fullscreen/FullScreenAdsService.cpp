/*
 * Builds the bulk load from a service's own placement list, IsReady and Load, and instantiates the
 * class for the three formats.
 */
#include "ads/formats/fullscreen/FullScreenAdsService.h"

namespace Morvane::AdsSystem {

template <class Traits>
void FullScreenAdsService<Traits>::LoadAllPlacementNotReady() {
    for (const std::string& name : GetListPlacementName())
        if (!IsReady(name)) Load(name);
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsService)
