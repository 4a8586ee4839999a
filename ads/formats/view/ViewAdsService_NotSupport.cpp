/*
 * Answers the showing queries with false and a show with a finished Failed token, reporting each
 * such call first.
 */
#include "ads/formats/view/ViewAdsService_NotSupport.h"

namespace Morvane::AdsSystem {

template <class Traits>
bool ViewAdsService_NotSupport<Traits>::IsShowing(const std::string&) {
    // Report lives in a base that depends on Traits, so the name is found only through `this->`.
    this->Report();
    return false;
}

template <class Traits>
bool ViewAdsService_NotSupport<Traits>::IsShowingOrWillShow(const std::string&) {
    this->Report();
    return false;
}

template <class Traits>
auto ViewAdsService_NotSupport<Traits>::Show(const std::string&, Position, Size, OptionalAdsParameters)
    -> ShowToken {
    this->Report();
    // A finished token, not a null one, lets a waiting caller end at once.
    return RxSystem::WaitToken<typename Traits::ShowResult>::CreateHasResulted(Traits::ShowResult::Failed);
}

}  // namespace Morvane::AdsSystem

#include "ads/formats/view/ViewInstances.h"
MORVANE_VIEW_INSTANTIATE(ViewAdsService_NotSupport)
