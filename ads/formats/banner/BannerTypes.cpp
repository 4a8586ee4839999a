/*
 * Leads from the banner traits to the live service and manager, whose full classes the header does
 * not need.
 */
#include "ads/formats/banner/BannerTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

ViewAdsService<BannerTraits>* BannerTraits::ServiceOf(AdsService& network) {
    return network.Banner();
}

ViewAdsManager<BannerTraits>* BannerTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    // Null when no facade exists.
    return facade ? &facade->banner : nullptr;
}

}  // namespace Morvane::AdsSystem
