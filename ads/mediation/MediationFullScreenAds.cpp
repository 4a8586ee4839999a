/*
 * Ties one full-screen placement to its ad unit in the SDK. Create builds the cell and then
 * registers its handlers; loads and shows go out by unit id, and their results come back as SDK
 * events that the unit guard passes on to the base cell's state calls. Traits picks the format's
 * events and calls through MediationFullScreenSdk. Load, show and destroy use the SDK remembered
 * at registration, not whichever one is shared at that moment.
 */
#include "ads/mediation/MediationFullScreenAds.h"

#include "ads/mediation/MediationAdsService.h"
#include "ads/mediation/MediationUnitFilter.h"

namespace Morvane::AdsSystem {

using platform::sdk::AdInfo;
using platform::sdk::ErrorInfo;
using platform::sdk::Reward;

template <class Traits>
MediationFullScreenAdsCell<Traits>::MediationFullScreenAdsCell(platform::Ref<AdsService> service,
                                                               const AdsPlacement& placement)
    : FullScreenAdsCell<Traits>(service, placement), adUnitId(placement.key) {}

template <class Traits>
auto MediationFullScreenAdsCell<Traits>::Create(platform::Ref<AdsService> service,
                                                const AdsPlacement& placement)
    -> std::shared_ptr<MediationFullScreenAdsCell> {
    // Registration cannot move into the constructor: ForUnitOf calls shared_from_this, which
    // throws until a shared_ptr owns the cell.
    auto cell = std::make_shared<MediationFullScreenAdsCell>(service, placement);
    cell->RegisterSdkEvents();
    return cell;
}

template <class Traits>
MediationAdsService* MediationFullScreenAdsCell<Traits>::CastedAdsService() const {
    // A service that is gone and one of another type both give null, since dynamic_cast passes
    // null through.
    return dynamic_cast<MediationAdsService*>(this->adsService.Lock());
}

template <class Traits>
void MediationFullScreenAdsCell<Traits>::RegisterSdkEvents() {
    const std::shared_ptr<platform::sdk::MediationSdk> sdk = platform::sdk::MediationSdk::Shared();
    m_sdk = sdk;
    auto& events = MediationFullScreenSdk<Traits>::Events(*sdk);
    // Each handler copies this guard, which holds the cell weakly, so a registered handler does
    // not keep the cell alive.
    const auto mine = ForUnitOf(*this);
    AddLoadHandlers(events, mine, onAdLoadedEvent, onAdLoadFailedEvent);
    onAdDisplayedEvent = events.onAdDisplayedEvent.Add([mine](const std::string& id, const AdInfo&) {
        if (auto cell = mine(id)) cell->NotifyAdsDisplayed();
    });
    onAdDisplayFailedEvent = events.onAdDisplayFailedEvent.Add(
        [mine](const std::string& id, const ErrorInfo& error, const AdInfo&) {
            if (auto cell = mine(id)) cell->SetAdsDisplayFailed(error.code, error.message);
        });
    // For a format without a reward the id stays 0, and ExecuteDestroy skips the removal under the
    // same condition.
    if constexpr (Traits::hasReward) {
        onAdReceivedRewardEvent =
            events.onAdReceivedRewardEvent.Add([mine](const std::string& id, const Reward&, const AdInfo&) {
                // Only the fact that a reward was earned is passed on; the SDK's Reward value is
                // dropped.
                if (auto cell = mine(id)) cell->SetEarnedReward();
            });
    }
    onAdHiddenEvent = events.onAdHiddenEvent.Add([mine](const std::string& id, const AdInfo&) {
        if (auto cell = mine(id)) cell->SetAdsClosed();
    });
}

template <class Traits>
void MediationFullScreenAdsCell<Traits>::ExecuteLoad() {
    // Throws if the SDK is gone. The temporary shared_ptr lasts until the end of the statement, so
    // the SDK cannot be released during the call.
    MediationFullScreenSdk<Traits>::Load(*MediationSdkOf(m_sdk), adUnitId);
}

template <class Traits>
void MediationFullScreenAdsCell<Traits>::ExecuteShow() {
    MediationFullScreenSdk<Traits>::Show(*MediationSdkOf(m_sdk), adUnitId);
}

template <class Traits>
void MediationFullScreenAdsCell<Traits>::ExecuteDestroy() {
    // The handler ids belong to this SDK's events, so they must not be removed from Shared(),
    // which may be another SDK by now. A plain lock lets destroy end quietly where MediationSdkOf
    // would throw.
    const std::shared_ptr<platform::sdk::MediationSdk> sdk = m_sdk.lock();
    if (!sdk) return;  // its events, and the handlers on them, went with it
    auto& events = MediationFullScreenSdk<Traits>::Events(*sdk);
    events.onAdLoadedEvent.Remove(onAdLoadedEvent);
    events.onAdLoadFailedEvent.Remove(onAdLoadFailedEvent);
    events.onAdDisplayedEvent.Remove(onAdDisplayedEvent);
    events.onAdDisplayFailedEvent.Remove(onAdDisplayFailedEvent);
    if constexpr (Traits::hasReward) events.onAdReceivedRewardEvent.Remove(onAdReceivedRewardEvent);
    events.onAdHiddenEvent.Remove(onAdHiddenEvent);
}

// The member bodies are visible only here and the header declares these instances extern, so a new
// format needs a line in both places or it fails to link.
template class MediationFullScreenAdsCell<InterstitialTraits>;
template class MediationFullScreenAdsCell<RewardedTraits>;
template class MediationFullScreenAdsCell<AppOpenTraits>;

}  // namespace Morvane::AdsSystem
