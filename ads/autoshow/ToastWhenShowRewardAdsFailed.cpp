/*
 * Listens to the rewarded manager's after-show event and turns two of its results into a toast.
 */
#include "ads/autoshow/ToastWhenShowRewardAdsFailed.h"

#include "ads/core/AdsManager.h"
#include "ads/formats/rewarded/RewardedAds.h"
#include "framework/toast/ToastMultiple.h"
#include "platform/core/Log.h"
#include "reactive/SubscribeExtension.h"

namespace Morvane::AdsSystem {

void ToastWhenShowRewardAdsFailed::Start() {
    if (!AdsManager::Instance()) {
        platform::Log::Error("ToastWhenShowRewardAdsFailed needs an AdsManager at start");
        return;
    }
    const platform::Ref<ToastWhenShowRewardAdsFailed> self(this);
    RxSystem::SubscribeUntilDestroy(
        AdsManager::Rewarded().PhaseEvents.OnAfterShow,
        [self](const OnAfterShowRewardedData& data) {
            // Both comparisons must be true to return, so any result other than these two is
            // silent, including one added to the enum later.
            if (data.showResult != ShowRewardedResult::NoAdsServiceReady &&
                data.showResult != ShowRewardedResult::Failed)
                return;
            // The text is read when the event arrives, so a changed message applies from the next
            // toast on.
            if (ToastWhenShowRewardAdsFailed* p = self.Lock()) ToastSystem::ToastMultiple::Show(p->message);
        },
        this);
}

}  // namespace Morvane::AdsSystem
