#pragma once
// The base of one ad network: a scene component with an id and one service
// per format. Every format starts with its not-supported service; a network
// supplies its own for each format it supports (assign the protected member
// in its constructor, or override the getter). Main thread only.
// The services are only named here: a network that supplies one includes
// that format's header (e.g. "ads/formats/rewarded/RewardedAds.h").

#include <memory>
#include <string>
#include <vector>

#include "ads/formats/appopen/AppOpenTypes.h"
#include "ads/formats/banner/BannerTypes.h"
#include "ads/formats/interstitial/InterstitialTypes.h"
#include "ads/formats/mrec/MRecTypes.h"
#include "ads/formats/native/NativeTypes.h"
#include "ads/formats/rewarded/RewardedTypes.h"
#include "platform/core/Behaviour.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

class SubAdsService;

class AdsService : public platform::Behaviour {
public:
    AdsService();
    ~AdsService() override;

    void Fields(platform::FieldVisitor& v) override { v("serviceId", serviceId); }
    const std::string& ServiceId() const { return serviceId; }

    // Starts the network; the token finishes with true when it is ready, false when it failed.
    virtual std::shared_ptr<RxSystem::WaitToken<bool>> ExecuteInitialize() = 0;
    virtual InterstitialAdsService* Interstitial() { return m_interstitial.get(); }
    virtual RewardedAdsService* Rewarded() { return m_rewarded.get(); }
    virtual BannerAdsService* Banner() { return m_banner.get(); }
    virtual AppOpenAdsService* AppOpen() { return m_appOpen.get(); }
    virtual NativeAdsService* Native() { return m_native.get(); }
    virtual MRecAdsService* MRec() { return m_mRec.get(); }

    // The per-format services, in the order interstitial, rewarded, banner, app-open, native, MRec.
    std::vector<SubAdsService*> GetAllSubAdsService();
    // Gives every per-format service its back-link to this network, then starts it.
    std::shared_ptr<RxSystem::WaitToken<bool>> Initialize();

    std::string serviceId;

protected:
    std::unique_ptr<InterstitialAdsService> m_interstitial;
    std::unique_ptr<RewardedAdsService> m_rewarded;
    std::unique_ptr<BannerAdsService> m_banner;
    std::unique_ptr<AppOpenAdsService> m_appOpen;
    std::unique_ptr<NativeAdsService> m_native;
    std::unique_ptr<MRecAdsService> m_mRec;
};

}  // namespace Morvane::AdsSystem
