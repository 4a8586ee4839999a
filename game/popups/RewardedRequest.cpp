#include "game/popups/RewardedRequest.h"

#include "ads/core/AdsManager.h"
#include "platform/core/Log.h"

namespace UI {

void ShowRewardedAds(const std::string& where, const std::string& reason, std::function<void(bool)> onResult) {
    using Morvane::AdsSystem::ShowRewardedResult;
    if (!Morvane::AdsSystem::AdsManager::Instance()) {
        platform::Log::Info("No ads manager: the rewarded ad " + where + " / " + reason + " is refused");
        if (onResult) onResult(false);
        return;
    }
    auto token = Morvane::AdsSystem::AdsManager::Rewarded().Show(where, reason);
    token->OnFinish([onResult = std::move(onResult)](Morvane::RxSystem::WaitToken<ShowRewardedResult>& t) {
        const bool finished = t.HasResulted() && t.Result() == ShowRewardedResult::Finished;
        if (onResult) onResult(finished);
    });
}

}  // namespace UI
