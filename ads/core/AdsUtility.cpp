/*
 * Runs a callback later through one shared routine; both public calls behave alike, so a change to
 * DelayThenRun affects both.
 */
#include "ads/core/AdsUtility.h"

#include <memory>

#include "platform/core/Routine.h"
#include "reactive/MorvaneRx.h"
#include "reactive/WaitForSecondsUnscaledTime.h"

namespace Morvane::AdsSystem {

namespace {

// The parameters are taken by value because the routine outlives the call that made it; references
// would dangle after the first yield.
platform::Routine DelayThenRun(float delayTime, std::function<void()> action) {
    for (int i = 0; i < 10; ++i) co_yield nullptr;
    // A zero or negative delay still leaves the ten frames in place.
    if (delayTime > 0) {
        std::shared_ptr<platform::CustomWait> wait =
            std::make_shared<RxSystem::WaitForSecondsUnscaledTime>(delayTime);
        co_yield wait;
    }
    if (action) action();
}

}  // namespace

void AdsUtility::CallDelay_LoadsAdsAfterShow(float delayTime, std::function<void()> loadAction) {
    RxSystem::MorvaneRx::RunCoroutine(DelayThenRun(delayTime, std::move(loadAction)));
}

void AdsUtility::CallDelay_DestroyAdsCell(float delayTime, std::function<void()> destroyAction) {
    RxSystem::MorvaneRx::RunCoroutine(DelayThenRun(delayTime, std::move(destroyAction)));
}

}  // namespace Morvane::AdsSystem
