#include "ads/formats/interstitial/InterstitialTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

FullScreenAdsService<InterstitialTraits>* InterstitialTraits::ServiceOf(AdsService& network) {
    return network.Interstitial();
}

FullScreenAdsManager<InterstitialTraits>* InterstitialTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->interstitial : nullptr;
}

const char* ToString(ValidateInterstitialResult r) {
    using ValidateResult = ValidateInterstitialResult;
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

const char* ToString(ShowInterstitialResult r) {
    using ShowResult = ShowInterstitialResult;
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
