#include "ads/formats/fullscreen/FullScreenAdsService_NotSupport.h"

#include "ads/core/AdsErrorLogger.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

template <class Traits>
void FullScreenAdsService_NotSupport<Traits>::Report() {
    // Also before the network's initialization has set the back-link.
    AdsService* network = this->adsService.Lock();
    AdsErrorLogger::NotSupportAdsFormat(network ? network->serviceId : std::string(), Traits::format);
}

template <class Traits>
std::vector<AdsPlacement> FullScreenAdsService_NotSupport<Traits>::GetListPlacement() {
    Report();
    return {};
}

template <class Traits>
bool FullScreenAdsService_NotSupport<Traits>::AddPlacement(const std::string&, const std::string&) {
    Report();
    return false;
}

template <class Traits>
bool FullScreenAdsService_NotSupport<Traits>::RemovePlacement(const std::string&) {
    Report();
    return false;
}

template <class Traits>
void FullScreenAdsService_NotSupport<Traits>::ClearListPlacement() {
    Report();
}

template <class Traits>
bool FullScreenAdsService_NotSupport<Traits>::IsReady(const std::string&) {
    Report();
    return false;
}

template <class Traits>
void FullScreenAdsService_NotSupport<Traits>::Load(const std::string&) {
    Report();
}

template <class Traits>
auto FullScreenAdsService_NotSupport<Traits>::Show(const std::string&, OptionalAdsParameters) -> ShowToken {
    Report();
    return RxSystem::WaitToken<typename Traits::ShowResult>::CreateHasResulted(Traits::ShowResult::Failed);
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsService_NotSupport)
