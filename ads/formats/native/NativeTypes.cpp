#include "ads/formats/native/NativeTypes.h"

#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"

namespace Morvane::AdsSystem {

NativeAdsService* NativeTraits::ServiceOf(AdsService& network) {
    return network.Native();
}

NativeAdsManager* NativeTraits::Manager() {
    AdsManager* facade = AdsManager::Instance();
    return facade ? &facade->native : nullptr;
}

const char* ToString(ShowNativeResult r) {
    switch (r) {
        case ShowNativeResult::Null:
            return "Null";
        case ShowNativeResult::NotEnoughCondition:
            return "NotEnoughCondition";
        case ShowNativeResult::NoAdsServiceReady:
            return "NoAdsServiceReady";
        case ShowNativeResult::Failed:
            return "Failed";
        case ShowNativeResult::Success:
            return "Success";
    }
    return "";
}

}  // namespace Morvane::AdsSystem
