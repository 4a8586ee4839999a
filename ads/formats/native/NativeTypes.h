#pragma once
// The native format's enumerations and traits. Its results are shifted down
// by one against the other formats: there is no Pending.

#include "ads/core/AdsFormat.h"
#include "ads/formats/common/ResultName.h"

namespace Morvane::AdsSystem {

class AdsService;
class NativeAdsManager;
class NativeAdsService;

enum class NativeAdsCellStatus {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    WaitToShow = 2,
    Showing = 3,
    ShowSuccess = 4
};
enum class ValidateNativeResult {
    Null = -1,
    NotEnoughCondition = 0,
    NoAdsServiceReady = 1,
    Success = 2,
    SuccessButFailedOnShow = 3
};
enum class ShowNativeResult {
    Null = -1,
    NotEnoughCondition = 0,
    NoAdsServiceReady = 1,
    Failed = 2,
    Success = 3
};

struct NativeTraits {
    using ValidateResult = ValidateNativeResult;
    using ShowResult = ShowNativeResult;
    using CellStatus = NativeAdsCellStatus;
    static constexpr const char* text = "native";
    static constexpr AdsFormat format = AdsFormat::Native;
    static NativeAdsService* ServiceOf(AdsService& network);
    static NativeAdsManager* Manager();
};

inline const char* ToString(ShowNativeResult r) {
    return ResultName(r);
}

}  // namespace Morvane::AdsSystem
