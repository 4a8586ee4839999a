#include "ads/formats/rewarded/RewardedTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

FullScreenAdsService<RewardedTraits>* RewardedTraits::ServiceOf(AdsService& network) {
    return network.Rewarded();
}

FullScreenAdsManager<RewardedTraits>* RewardedTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->rewarded : nullptr;
}

const char* ToString(ValidateRewardedResult r) {
    using ValidateResult = ValidateRewardedResult;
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

const char* ToString(ShowRewardedResult r) {
    using ShowResult = ShowRewardedResult;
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
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "";
}

}  // namespace Morvane::AdsSystem
