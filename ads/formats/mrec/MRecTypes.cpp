#include "ads/formats/mrec/MRecTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

ViewAdsService<MRecTraits>* MRecTraits::ServiceOf(AdsService& network) {
    return network.MRec();
}

ViewAdsManager<MRecTraits>* MRecTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->mRec : nullptr;
}

const char* ToString(ShowMRecResult r) {
    using ShowResult = ShowMRecResult;
    switch (r) {
        case ShowResult::Null:
            return "Null";
        case ShowResult::Pending:
            return "Pending";
        case ShowResult::NotEnoughCondition:
            return "NotEnoughCondition";
        case ShowResult::NoAdsServiceReady:
            return "NoAdsServiceReady";
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Success:
            return "Success";
    }
    return "";
}

}  // namespace Morvane::AdsSystem
