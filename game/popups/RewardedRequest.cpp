/*
 * Requests a rewarded ad through a bounded wait and reduces its result to one bool for the caller.
 */
#include "game/popups/RewardedRequest.h"

#include "ads/core/AdsManager.h"
#include "game/level/AdShowWait.h"
#include "platform/core/Log.h"

namespace UI {

void ShowRewardedAds(platform::Behaviour& host, const std::string& where, const std::string& reason,
                     std::function<void(bool)> onResult) {
    using Morvane::AdsSystem::ShowRewardedResult;
    // Tested before Rewarded() is used, so a scene without the manager still gets its answer, here
    // before the function returns.
    if (!Morvane::AdsSystem::AdsManager::Instance()) {
        platform::Log::Info("No ads manager: the rewarded ad " + where + " / " + reason + " is refused");
        if (onResult) onResult(false);
        return;
    }
    LevelSystem::AdShowWait::Wait<ShowRewardedResult>(
        host, Morvane::AdsSystem::AdsManager::Rewarded().Show(where, reason), ShowRewardedResult::Failed,
        [onResult = std::move(onResult)](ShowRewardedResult result) {
            // Results other than Finished give false. The callback may be empty, and calling an
            // empty std::function would throw.
            if (onResult) onResult(result == ShowRewardedResult::Finished);
        },
        "the rewarded ad " + where + " / " + reason);
}

}  // namespace UI
