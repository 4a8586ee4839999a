#pragma once
// The mediation network's interstitial, rewarded and app-open services and
// cells. A cell keeps its placement's ad unit id and one handler per SDK event
// it listens to; every handler ignores the events of other units, so several
// placements may share one unit. Loads and shows go to the SDK for the unit.
//
// Threads: the service, ExecuteLoad/Show/Destroy on the main thread. The SDK's
// events may arrive on any thread; a handler holds the cell weakly and reports
// to it on that thread (the cell is safe for that).

#include <memory>
#include <string>

#include "ads/formats/appopen/AppOpenAds.h"
#include "ads/formats/interstitial/InterstitialAds.h"
#include "ads/formats/rewarded/RewardedAds.h"
#include "platform/sdk/mediation/MediationSdk.h"

namespace Morvane::AdsSystem {

class MediationAdsService;

// What each full-screen format calls in the SDK.
template <class Traits>
struct MediationFullScreenSdk;
template <>
struct MediationFullScreenSdk<InterstitialTraits> {
    static platform::sdk::FullScreenAdSdkEvents& Events(platform::sdk::MediationSdk& sdk) {
        return sdk.Events().interstitial;
    }
    static void Load(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.LoadInterstitial(id); }
    static void Show(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.ShowInterstitial(id); }
};
template <>
struct MediationFullScreenSdk<RewardedTraits> {
    static platform::sdk::FullScreenAdSdkEvents& Events(platform::sdk::MediationSdk& sdk) {
        return sdk.Events().rewarded;
    }
    static void Load(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.LoadRewardedAd(id); }
    static void Show(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.ShowRewardedAd(id); }
};
template <>
struct MediationFullScreenSdk<AppOpenTraits> {
    static platform::sdk::FullScreenAdSdkEvents& Events(platform::sdk::MediationSdk& sdk) {
        return sdk.Events().appOpen;
    }
    static void Load(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.LoadAppOpenAd(id); }
    static void Show(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.ShowAppOpenAd(id); }
};

template <class Traits>
class MediationFullScreenAdsCell : public FullScreenAdsCell<Traits> {
public:
    using Id = platform::sdk::AdUnitEvent::Id;

    // Builds the cell and registers its handlers with the current SDK.
    static std::shared_ptr<MediationFullScreenAdsCell> Create(platform::Ref<AdsService> service,
                                                              const AdsPlacement& placement);
    MediationFullScreenAdsCell(platform::Ref<AdsService> service, const AdsPlacement& placement);

    // The placement's key when the cell was built.
    const std::string adUnitId;
    // The cell's service as the mediation network; null once it is gone. Main thread.
    MediationAdsService* CastedAdsService() const;

    // Handlers in registration order (0: not registered).
    Id onAdLoadedEvent = 0;
    Id onAdLoadFailedEvent = 0;
    Id onAdDisplayedEvent = 0;
    Id onAdDisplayFailedEvent = 0;
    Id onAdReceivedRewardEvent = 0;
    Id onAdHiddenEvent = 0;

protected:
    void ExecuteLoad() override;
    void ExecuteShow() override;
    void ExecuteDestroy() override;

private:
    void RegisterSdkEvents();
    // The SDK the handlers are registered with; held weakly, since another
    // may be installed and this one released while the cell lives.
    std::weak_ptr<platform::sdk::MediationSdk> m_sdk;
};

template <class Traits>
class MediationFullScreenAdsService : public FullScreenAdsServiceQuickStart<Traits> {
public:
    std::shared_ptr<FullScreenAdsCell<Traits>> CreateAdsCell(const AdsPlacement& placement) override {
        return MediationFullScreenAdsCell<Traits>::Create(this->adsService, placement);
    }
};

extern template class MediationFullScreenAdsCell<InterstitialTraits>;
extern template class MediationFullScreenAdsCell<RewardedTraits>;
extern template class MediationFullScreenAdsCell<AppOpenTraits>;

using MediationInterstitialAdsCell = MediationFullScreenAdsCell<InterstitialTraits>;
using MediationRewardedAdsCell = MediationFullScreenAdsCell<RewardedTraits>;
using MediationAppOpenAdsCell = MediationFullScreenAdsCell<AppOpenTraits>;
using MediationInterstitialAdsService = MediationFullScreenAdsService<InterstitialTraits>;
using MediationRewardedAdsService = MediationFullScreenAdsService<RewardedTraits>;
using MediationAppOpenAdsService = MediationFullScreenAdsService<AppOpenTraits>;

}  // namespace Morvane::AdsSystem
