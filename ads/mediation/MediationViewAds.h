#pragma once
// The mediation network's banner and MRec services and cells. The cell's
// load creates the SDK view of its unit at its position (the size is not
// passed); show and hide open and close that view; destroy only removes the
// cell's handlers (the SDK view stays). Handlers ignore other units' events.
//
// Threads: as the full-screen cells (MediationFullScreenAds.h).

#include <memory>
#include <string>

#include "ads/formats/banner/BannerAds.h"
#include "ads/formats/mrec/MRecAds.h"
#include "platform/sdk/mediation/MediationSdk.h"

namespace Morvane::AdsSystem {

class MediationAdsService;

// The SDK's screen position of a banner or MRec position; a value outside the
// table logs an error and gives bottom centre.
platform::sdk::AdViewPosition ConvertPosition(BannerPosition position);
platform::sdk::AdViewPosition ConvertPosition(MRecPosition position);

template <class Traits>
struct MediationViewSdk;
template <>
struct MediationViewSdk<BannerTraits> {
    static platform::sdk::ViewAdSdkEvents& Events(platform::sdk::MediationSdk& sdk) {
        return sdk.Events().banner;
    }
    static void Create(platform::sdk::MediationSdk& sdk, const std::string& id,
                       platform::sdk::AdViewPosition p) {
        sdk.CreateBanner(id, p);
    }
    static void Show(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.ShowBanner(id); }
    static void Hide(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.HideBanner(id); }
};
template <>
struct MediationViewSdk<MRecTraits> {
    static platform::sdk::ViewAdSdkEvents& Events(platform::sdk::MediationSdk& sdk) {
        return sdk.Events().mRec;
    }
    static void Create(platform::sdk::MediationSdk& sdk, const std::string& id,
                       platform::sdk::AdViewPosition p) {
        sdk.CreateMRec(id, p);
    }
    static void Show(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.ShowMRec(id); }
    static void Hide(platform::sdk::MediationSdk& sdk, const std::string& id) { sdk.HideMRec(id); }
};

template <class Traits>
class MediationViewAdsCell : public ViewAdsCell<Traits> {
public:
    using Id = platform::sdk::AdUnitEvent::Id;
    using Position = typename Traits::Position;
    using Size = typename Traits::Size;

    static std::shared_ptr<MediationViewAdsCell> Create(platform::Ref<AdsService> service,
                                                        const AdsPlacement& placement, Position position,
                                                        Size size);
    MediationViewAdsCell(platform::Ref<AdsService> service, const AdsPlacement& placement, Position position,
                         Size size);

    static platform::sdk::AdViewPosition ConvertPosition(Position position) {
        return AdsSystem::ConvertPosition(position);
    }

    const std::string adUnitId;
    MediationAdsService* CastedAdsService() const;

    Id onAdLoadedEvent = 0;
    Id onAdLoadFailedEvent = 0;
    Id onAdExpandedEvent = 0;
    Id onAdCollapsedEvent = 0;

protected:
    void ExecuteLoad() override;
    void ExecuteShow() override;
    void ExecuteHide() override;
    void ExecuteDestroy() override;

private:
    void RegisterSdkEvents();
    // The SDK the handlers are registered with; held weakly, since another
    // may be installed and this one released while the cell lives.
    std::weak_ptr<platform::sdk::MediationSdk> m_sdk;
};

template <class Traits>
class MediationViewAdsService : public ViewAdsServiceQuickStart<Traits> {
public:
    std::shared_ptr<ViewAdsCell<Traits>> CreateAdsCell(const AdsPlacement& placement,
                                                       typename Traits::Position position,
                                                       typename Traits::Size size) override {
        return MediationViewAdsCell<Traits>::Create(this->adsService, placement, position, size);
    }
};

extern template class MediationViewAdsCell<BannerTraits>;
extern template class MediationViewAdsCell<MRecTraits>;

using MediationBannerAdsCell = MediationViewAdsCell<BannerTraits>;
using MediationMRecAdsCell = MediationViewAdsCell<MRecTraits>;
using MediationBannerAdsService = MediationViewAdsService<BannerTraits>;
using MediationMRecAdsService = MediationViewAdsService<MRecTraits>;

}  // namespace Morvane::AdsSystem
