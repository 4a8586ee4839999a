#include "ads/formats/appopen/AppOpenTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

FullScreenAdsService<AppOpenTraits>* AppOpenTraits::ServiceOf(AdsService& network) {
    return network.AppOpen();
}

FullScreenAdsManager<AppOpenTraits>* AppOpenTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->appOpen : nullptr;
}

const char* ToString(ValidateAppOpenResult r) {
    using ValidateResult = ValidateAppOpenResult;
    switch (r) {
        case ValidateResult::Null:
            return "Null";
        case ValidateResult::Pending:
            return "Pending";
        case ValidateResult::NotEnoughCondition:
            return "NotEnoughCondition";
        case ValidateResult::NoAdsServiceReady:
            return "NoAdsServiceReady";
        case ValidateResult::Success:
            return "Success";
        case ValidateResult::SuccessButFailedOnShow:
            return "SuccessButFailedOnShow";
    }
    return "";
}

const char* ToString(ShowAppOpenResult r) {
    using ShowResult = ShowAppOpenResult;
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
