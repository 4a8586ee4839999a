/*
 * Ties one banner or MRec placement to an SDK view. Create builds the cell and registers its
 * handlers; loading then creates the view at the converted position, and show and hide address it
 * by unit id alone. Loaded, failed, expanded and collapsed events return through the unit guard to
 * the base cell. All calls go to the SDK remembered at registration, held weakly and locked for
 * each call.
 */
#include "ads/mediation/MediationViewAds.h"

#include "ads/mediation/MediationAdsService.h"
#include "ads/mediation/MediationUnitFilter.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem {

using platform::sdk::AdInfo;
using platform::sdk::AdViewPosition;

template <class Traits>
MediationViewAdsCell<Traits>::MediationViewAdsCell(platform::Ref<AdsService> service,
                                                   const AdsPlacement& placement, Position position,
                                                   Size size)
    : ViewAdsCell<Traits>(service, placement, position, size), adUnitId(placement.key) {}

template <class Traits>
auto MediationViewAdsCell<Traits>::Create(platform::Ref<AdsService> service, const AdsPlacement& placement,
                                          Position position, Size size)
    -> std::shared_ptr<MediationViewAdsCell> {
    // The cell must be owned by a shared_ptr before its handlers are registered, because the guard
    // is made from shared_from_this.
    auto cell = std::make_shared<MediationViewAdsCell>(service, placement, position, size);
    cell->RegisterSdkEvents();
    return cell;
}

AdViewPosition ConvertPosition(BannerPosition position) {
    // Each case returns, so only a value without a case gets past the switch, to the log line and
    // the bottom centre fallback.
    switch (position) {
        case BannerPosition::Top:
            return AdViewPosition::TopCenter;
        case BannerPosition::Bottom:
            return AdViewPosition::BottomCenter;
        case BannerPosition::TopLeft:
            return AdViewPosition::TopLeft;
        case BannerPosition::TopRight:
            return AdViewPosition::TopRight;
        case BannerPosition::BottomLeft:
            return AdViewPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return AdViewPosition::BottomRight;
    }
    // An enumeration value without a name prints as its number.
    platform::Log::Error("Not code for banner position: " + std::to_string(static_cast<int>(position)));
    return AdViewPosition::BottomCenter;
}

// Converts by number, not by name: 0 to 8 are cast as they stand, so 4 becomes the SDK's value 4,
// while -1 or 9 is logged and gives bottom centre. Reordering either enumeration would misplace
// ads without any error.
AdViewPosition ConvertPosition(MRecPosition position) {
    const int value = static_cast<int>(position);
    // The nine positions share their order with the SDK's.
    if (value >= 0 && value <= 8) return static_cast<AdViewPosition>(value);
    platform::Log::Error("Not code for mRec position: " + std::to_string(value));
    return AdViewPosition::BottomCenter;
}

template <class Traits>
MediationAdsService* MediationViewAdsCell<Traits>::CastedAdsService() const {
    return dynamic_cast<MediationAdsService*>(this->adsService.Lock());
}

template <class Traits>
void MediationViewAdsCell<Traits>::RegisterSdkEvents() {
    const std::shared_ptr<platform::sdk::MediationSdk> sdk = platform::sdk::MediationSdk::Shared();
    m_sdk = sdk;
    auto& events = MediationViewSdk<Traits>::Events(*sdk);
    const auto mine = ForUnitOf(*this);
    AddLoadHandlers(events, mine, onAdLoadedEvent, onAdLoadFailedEvent);
    // For a view, expanding counts as displayed and collapsing as closed. ExecuteShow and
    // ExecuteHide only send the request to the SDK and report neither state themselves.
    onAdExpandedEvent = events.onAdExpandedEvent.Add([mine](const std::string& id, const AdInfo&) {
        if (auto cell = mine(id)) cell->NotifyAdsDisplayed();
    });
    onAdCollapsedEvent = events.onAdCollapsedEvent.Add([mine](const std::string& id, const AdInfo&) {
        if (auto cell = mine(id)) cell->SetAdsClosed();
    });
}

template <class Traits>
void MediationViewAdsCell<Traits>::ExecuteLoad() {
    // The position reaches the SDK only here, since show and hide pass just the unit id. The
    // unqualified name finds the class's static ConvertPosition, which picks the overload for the
    // format's position type.
    MediationViewSdk<Traits>::Create(*MediationSdkOf(m_sdk), adUnitId, ConvertPosition(this->position));
}

template <class Traits>
void MediationViewAdsCell<Traits>::ExecuteShow() {
    MediationViewSdk<Traits>::Show(*MediationSdkOf(m_sdk), adUnitId);
}

template <class Traits>
void MediationViewAdsCell<Traits>::ExecuteHide() {
    // The handlers stay registered while the view is hidden, so a later show still reports its
    // events. Like load and show, this throws when the SDK is gone.
    MediationViewSdk<Traits>::Hide(*MediationSdkOf(m_sdk), adUnitId);
}

template <class Traits>
void MediationViewAdsCell<Traits>::ExecuteDestroy() {
    // Removal goes to the SDK that gave out the ids, even if another is shared now; a released one
    // needs no removal.
    const std::shared_ptr<platform::sdk::MediationSdk> sdk = m_sdk.lock();
    if (!sdk) return;  // its events, and the handlers on them, went with it
    auto& events = MediationViewSdk<Traits>::Events(*sdk);
    events.onAdLoadedEvent.Remove(onAdLoadedEvent);
    events.onAdLoadFailedEvent.Remove(onAdLoadFailedEvent);
    events.onAdExpandedEvent.Remove(onAdExpandedEvent);
    events.onAdCollapsedEvent.Remove(onAdCollapsedEvent);
}

// A further view format needs its instance here and its extern line in the header, as the member
// bodies are visible only in this file.
template class MediationViewAdsCell<BannerTraits>;
template class MediationViewAdsCell<MRecTraits>;

}  // namespace Morvane::AdsSystem
