/*
 * Connects the rewarded traits to a network's service and the facade's manager, with null from
 * Manager when no facade exists.
 */
#include "ads/formats/rewarded/RewardedTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

FullScreenAdsService<RewardedTraits>* RewardedTraits::ServiceOf(AdsService& network) {
    return network.Rewarded();
}

FullScreenAdsManager<RewardedTraits>* RewardedTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->rewarded : nullptr;
}

}  // namespace Morvane::AdsSystem
