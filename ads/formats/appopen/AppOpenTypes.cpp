/*
 * Leads from the app-open traits to the live service and manager; the bodies need the full
 * AdsService and AdsManager classes.
 */
#include "ads/formats/appopen/AppOpenTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

FullScreenAdsService<AppOpenTraits>* AppOpenTraits::ServiceOf(AdsService& network) {
    return network.AppOpen();
}

FullScreenAdsManager<AppOpenTraits>* AppOpenTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    // Without a facade, callers get nullptr and must check.
    return facade ? &facade->appOpen : nullptr;
}

}  // namespace Morvane::AdsSystem
