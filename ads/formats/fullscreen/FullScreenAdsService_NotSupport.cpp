/*
 * Answers Load and Show of an unsupported format without reaching an ad network: both call Report.
 */
#include "ads/formats/fullscreen/FullScreenAdsService_NotSupport.h"

namespace Morvane::AdsSystem {

template <class Traits>
void FullScreenAdsService_NotSupport<Traits>::Load(const std::string&) {
    this->Report();
}

template <class Traits>
auto FullScreenAdsService_NotSupport<Traits>::Show(const std::string&, OptionalAdsParameters) -> ShowToken {
    this->Report();
    // Already finished, so a caller waiting on the token gets Failed instead of waiting for ever.
    return RxSystem::WaitToken<typename Traits::ShowResult>::CreateHasResulted(Traits::ShowResult::Failed);
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/fullscreen/FullScreenInstances.h"
MORVANE_FULLSCREEN_INSTANTIATE(FullScreenAdsService_NotSupport)
