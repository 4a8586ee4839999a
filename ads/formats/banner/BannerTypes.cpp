#include "ads/formats/banner/BannerTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

ViewAdsService<BannerTraits>* BannerTraits::ServiceOf(AdsService& network) {
    return network.Banner();
}

ViewAdsManager<BannerTraits>* BannerTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->banner : nullptr;
}

const char* ToString(ShowBannerResult r) {
    using ShowResult = ShowBannerResult;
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
