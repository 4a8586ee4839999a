/*
 * Fills each format slot with a not-supported service, so the base getters return an object rather
 * than null until a network replaces it.
 */
#include "ads/core/AdsService.h"

#include "ads/formats/appopen/AppOpenAds.h"
#include "ads/formats/banner/BannerAds.h"
#include "ads/formats/interstitial/InterstitialAds.h"
#include "ads/formats/mrec/MRecAds.h"
#include "ads/formats/native/NativeAdsService.h"
#include "ads/formats/rewarded/RewardedAds.h"

namespace Morvane::AdsSystem {

AdsService::AdsService()
    : m_interstitial(std::make_unique<InterstitialAdsService_NotSupport>()),
      m_rewarded(std::make_unique<RewardedAdsService_NotSupport>()),
      m_banner(std::make_unique<BannerAdsService_NotSupport>()),
      m_appOpen(std::make_unique<AppOpenAdsService_NotSupport>()),
      m_native(std::make_unique<NativeAdsService_NotSupport>()),
      m_mRec(std::make_unique<MRecAdsService_NotSupport>()) {}

// Defined here, where the service types are complete, as unique_ptr needs that to delete them.
AdsService::~AdsService() = default;

std::vector<SubAdsService*> AdsService::GetAllSubAdsService() {
    // Goes through the virtual getters, so a network's overrides are linked too; such a getter may
    // return null, which Initialize skips.
    return {Interstitial(), Rewarded(), Banner(), AppOpen(), Native(), MRec()};
}

std::shared_ptr<RxSystem::WaitToken<bool>> AdsService::Initialize() {
    for (SubAdsService* service : GetAllSubAdsService())
        if (service) service->adsService = this;
    return ExecuteInitialize();
}

}  // namespace Morvane::AdsSystem
