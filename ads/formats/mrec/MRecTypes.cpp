/*
 * Finds the mRec service of a given network and the mRec manager of the live facade, or null
 * without a facade.
 */
#include "ads/formats/mrec/MRecTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

ViewAdsService<MRecTraits>* MRecTraits::ServiceOf(AdsService& network) {
    return network.MRec();
}

ViewAdsManager<MRecTraits>* MRecTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->mRec : nullptr;
}

}  // namespace Morvane::AdsSystem
