/*
 * Defines the interstitial states and results and the two rules that shared full-screen code asks
 * of them. ResultOfEndStatus turns a cell's end status into a show result, and IsSuccessfulEnd
 * says whether a show result counts as a success. Services and managers are only named here, so
 * including this needs none of their definitions.
 */
#pragma once
// The interstitial format's enumerations and traits. A completed
// interstitial is reported as Skipped, never as Finished.

#include "ads/core/AdsFormat.h"
#include "ads/formats/common/ResultName.h"
#include "ads/formats/fullscreen/FullScreenTraits.h"

namespace Morvane::AdsSystem {

enum class ValidateInterstitialResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3,
    SuccessButFailedOnShow = 4
};
// Shares its values with ValidateInterstitialResult only up to 2: 3 is Failed here but Success
// there, so convert by name, not by number.
enum class ShowInterstitialResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Skipped = 4,
    Finished = 5
};
enum class InterstitialAdsCellStatus {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    WaitToShow = 2,
    Showing = 3,
    ShowSuccess = 4
};

struct InterstitialTraits {
    using ValidateResult = ValidateInterstitialResult;
    using ShowResult = ShowInterstitialResult;
    using CellStatus = InterstitialAdsCellStatus;
    static constexpr const char* text = "interstitial";
    static constexpr AdsFormat format = AdsFormat::Interstitial;
    static constexpr bool hasReward = false;
    // Finished counts as well, although ResultOfEndStatus yields only Skipped or Failed.
    static bool IsSuccessfulEnd(ShowResult r) {
        return r == ShowResult::Skipped || r == ShowResult::Finished;
    }
    // Any status but ShowSuccess gives Failed: a cell ending at 4 gives Skipped (4), one ending at
    // -1 gives Failed (3).
    static ShowResult ResultOfEndStatus(CellStatus s) {
        return s == CellStatus::ShowSuccess ? ShowResult::Skipped : ShowResult::Failed;
    }
    static FullScreenAdsService<InterstitialTraits>* ServiceOf(AdsService& network);
    static FullScreenAdsManager<InterstitialTraits>* Manager();
};

// The format's manager and per-network service, declared here so that a
// header can name them without their definitions.
using InterstitialAdsManager = FullScreenAdsManager<InterstitialTraits>;
using InterstitialAdsService = FullScreenAdsService<InterstitialTraits>;

inline const char* ToString(ValidateInterstitialResult r) {
    return ResultName(r);
}
inline const char* ToString(ShowInterstitialResult r) {
    return ResultName(r);
}

}  // namespace Morvane::AdsSystem
