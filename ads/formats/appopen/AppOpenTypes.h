/*
 * Supplies the compile-time choices that make the shared full-screen templates serve app-open ads:
 * result and status types, log text and format tag. Through ServiceOf and Manager the same
 * templates reach the running objects, and ResultOfEndStatus turns a cell's last status into the
 * result of its show.
 */
#pragma once
// The app-open format's enumerations and traits.

#include "ads/core/AdsFormat.h"
#include "ads/formats/common/ResultName.h"
#include "ads/formats/fullscreen/FullScreenTraits.h"

namespace Morvane::AdsSystem {

enum class ValidateAppOpenResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3,
    SuccessButFailedOnShow = 4
};
// The numbers match ValidateAppOpenResult only up to 2: 3 is Failed here but Success there, so
// convert by name and not by cast.
enum class ShowAppOpenResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Success = 4
};
enum class AppOpenAdsCellStatus {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    WaitToShow = 2,
    Showing = 3,
    ShowSuccess = 4
};

struct AppOpenTraits {
    using ValidateResult = ValidateAppOpenResult;
    using ShowResult = ShowAppOpenResult;
    using CellStatus = AppOpenAdsCellStatus;
    static constexpr const char* text = "appOpen";
    static constexpr AdsFormat format = AdsFormat::AppOpen;
    static constexpr bool hasReward = false;
    static bool IsSuccessfulEnd(ShowResult r) { return r == ShowResult::Success; }
    // Every status but ShowSuccess counts as a failure, so a cell still at Showing (3) yields
    // Failed.
    static ShowResult ResultOfEndStatus(CellStatus s) {
        return s == CellStatus::ShowSuccess ? ShowResult::Success : ShowResult::Failed;
    }
    static FullScreenAdsService<AppOpenTraits>* ServiceOf(AdsService& network);
    static FullScreenAdsManager<AppOpenTraits>* Manager();
};

// The format's manager and per-network service, declared here so that a
// header can name them without their definitions.
using AppOpenAdsManager = FullScreenAdsManager<AppOpenTraits>;
using AppOpenAdsService = FullScreenAdsService<AppOpenTraits>;

inline const char* ToString(ValidateAppOpenResult r) {
    return ResultName(r);
}
inline const char* ToString(ShowAppOpenResult r) {
    return ResultName(r);
}

}  // namespace Morvane::AdsSystem
