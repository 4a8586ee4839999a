/*
 * Defines the states and results of a rewarded ad and the traits that tell the shared full-screen
 * templates how to treat them. A cell ends in a status, ResultOfEndStatus turns it into a show
 * result, and IsSuccessfulEnd says whether that result counts as a completed show.
 */
#pragma once
// The rewarded format's enumerations and traits.

#include "ads/core/AdsFormat.h"
#include "ads/formats/common/ResultName.h"
#include "ads/formats/fullscreen/FullScreenTraits.h"

namespace Morvane::AdsSystem {

enum class ValidateRewardedResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3,
    SuccessButFailedOnShow = 4
};
// Finished: the reward was earned.
enum class ShowRewardedResult {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Skipped = 4,
    Finished = 5
};
// The numbers do not match ShowRewardedResult throughout: 3 is Showing here but Failed there, and
// Failed is -1 here, which is Null there. Convert by name with ResultOfEndStatus, not with a cast.
enum class RewardedAdsCellStatus {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    WaitToShow = 2,
    Showing = 3,
    Skipped = 4,
    Finished = 5
};

struct RewardedTraits {
    using ValidateResult = ValidateRewardedResult;
    using ShowResult = ShowRewardedResult;
    using CellStatus = RewardedAdsCellStatus;
    static constexpr const char* text = "rewarded";
    static constexpr AdsFormat format = AdsFormat::Rewarded;
    static constexpr bool hasReward = true;
    // Skipped counts as a successful end although no reward was earned, so code that grants the
    // reward must test for Finished itself.
    static bool IsSuccessfulEnd(ShowResult r) {
        return r == ShowResult::Skipped || r == ShowResult::Finished;
    }
    static ShowResult ResultOfEndStatus(CellStatus s) {
        if (s == CellStatus::Skipped) return ShowResult::Skipped;
        if (s == CellStatus::Finished) return ShowResult::Finished;
        // Every other status, Loading and Showing included, becomes Failed.
        return ShowResult::Failed;
    }
    static FullScreenAdsService<RewardedTraits>* ServiceOf(AdsService& network);
    static FullScreenAdsManager<RewardedTraits>* Manager();
};

// The format's manager and per-network service, declared here so that a
// header can name them without their definitions.
using RewardedAdsManager = FullScreenAdsManager<RewardedTraits>;
using RewardedAdsService = FullScreenAdsService<RewardedTraits>;

inline const char* ToString(ValidateRewardedResult r) {
    return ResultName(r);
}
inline const char* ToString(ShowRewardedResult r) {
    return ResultName(r);
}

}  // namespace Morvane::AdsSystem
