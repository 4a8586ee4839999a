#include "ads/formats/view/ViewAdsService_NotSupport.h"

#include "ads/core/AdsErrorLogger.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

template <class Traits>
void ViewAdsService_NotSupport<Traits>::Report() {
    AdsService* network = this->adsService.Lock();
    AdsErrorLogger::NotSupportAdsFormat(network ? network->serviceId : std::string(), Traits::format);
}

template <class Traits>
std::vector<AdsPlacement> ViewAdsService_NotSupport<Traits>::GetListPlacement() {
    Report();
    return {};
}

template <class Traits>
bool ViewAdsService_NotSupport<Traits>::AddPlacement(const std::string&, const std::string&) {
    Report();
    return false;
}

template <class Traits>
bool ViewAdsService_NotSupport<Traits>::RemovePlacement(const std::string&) {
    Report();
    return false;
}

template <class Traits>
void ViewAdsService_NotSupport<Traits>::ClearListPlacement() {
    Report();
}

template <class Traits>
bool ViewAdsService_NotSupport<Traits>::IsReady(const std::string&) {
    Report();
    return false;
}

template <class Traits>
bool ViewAdsService_NotSupport<Traits>::IsShowing(const std::string&) {
    Report();
    return false;
}

template <class Traits>
bool ViewAdsService_NotSupport<Traits>::IsShowingOrWillShow(const std::string&) {
    Report();
    return false;
}

template <class Traits>
auto ViewAdsService_NotSupport<Traits>::Show(const std::string&, Position, Size, OptionalAdsParameters)
    -> ShowToken {
    Report();
    return RxSystem::WaitToken<typename Traits::ShowResult>::CreateHasResulted(Traits::ShowResult::Failed);
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/view/ViewInstances.h"
MORVANE_VIEW_INSTANTIATE(ViewAdsService_NotSupport)
