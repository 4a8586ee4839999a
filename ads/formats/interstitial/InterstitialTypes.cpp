/*
 * Connects the traits to the live objects: the service comes from the network given, the manager
 * from the AdsManager facade, null while there is none.
 */
#include "ads/formats/interstitial/InterstitialTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

FullScreenAdsService<InterstitialTraits>* InterstitialTraits::ServiceOf(AdsService& network) {
    return network.Interstitial();
}

FullScreenAdsManager<InterstitialTraits>* InterstitialTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->interstitial : nullptr;
}

}  // namespace Morvane::AdsSystem
