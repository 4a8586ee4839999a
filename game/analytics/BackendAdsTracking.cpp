/*
 * Translates the phase events of the ad formats into the analytics funnel events. Start launches a
 * routine that waits a few frames, checks that the ads facade exists and subscribes one static
 * handler per event. Validation handlers report the attempt and whether an ad was available and
 * started; show handlers report how it ended. The component keeps no state, and the subscriptions
 * are bound to its game object.
 */
#include "game/analytics/BackendAdsTracking.h"

#include <optional>
#include <string>

#include "ads/core/AdsManager.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "reactive/SubscribeExtension.h"
#include "reactive/WaitTokenBase.h"

namespace AnalyticsSystem {

using namespace Morvane::AdsSystem;
using Library = AnalyticsLogEventLibrary;

namespace {

// The request's where or reason; a missing one ends the handler (the stream logs it).
std::string Require(const std::optional<std::string>& entry, const char* key) {
    // An absent entry throws instead of sending a made-up placement. An entry that is present but
    // empty passes.
    if (!entry)
        throw Morvane::RxSystem::NullReferenceException(std::string("The ads event has no ") + key +
                                                        " entry");
    return *entry;
}
std::string WhereOf(const Core::AdsEventDataBase& data) {
    return Require(data.Where(), "where");
}
std::string ReasonOf(const Core::AdsEventDataBase& data) {
    return Require(data.Reason(), "reason");
}

}  // namespace

void BackendAdsTracking::Start() {
    StartRoutine(SubscribeTimeline());
}

platform::Routine BackendAdsTracking::SubscribeTimeline() {
    // Each yield gives up one frame, so the facade is looked up only after three of them. Ad
    // events raised before the subscriptions below are not reported.
    for (int frame = 0; frame < 3; ++frame) co_yield nullptr;
    // The format getters need a facade; without one there is nothing to track.
    if (!AdsManager::Instance()) {
        platform::Log::Warning("BackendAdsTracking cannot track ads: AdsManager Instance not exist", this);
        co_return;
    }
    using Morvane::RxSystem::SubscribeUntilDestroy;
    // The subscriptions end with the game object, so this class needs no OnDestroy or stored
    // handles.
    SubscribeUntilDestroy(AdsManager::Interstitial().PhaseEvents.OnAfterValidate, &OnInterstitialValidate,
                          gameObject());
    SubscribeUntilDestroy(AdsManager::Interstitial().PhaseEvents.OnAfterShow, &OnInterstitialShow,
                          gameObject());
    SubscribeUntilDestroy(AdsManager::Rewarded().PhaseEvents.OnAfterValidate, &OnRewardedValidate,
                          gameObject());
    SubscribeUntilDestroy(AdsManager::Rewarded().PhaseEvents.OnAfterShow, &OnRewardedShow, gameObject());
    SubscribeUntilDestroy(AdsManager::AppOpen().PhaseEvents.OnAfterShow, &OnAppOpenShow, gameObject());
}

void BackendAdsTracking::OnInterstitialValidate(const OnAfterValidateData<InterstitialTraits>& data) {
    // Sent before where and reason are read, so a request that lacks them still counts as an
    // attempt even though the handler then throws.
    Library::InterAdsAttempt();
    switch (data.validateResult) {
        case ValidateInterstitialResult::NoAdsServiceReady:
            Library::InterAdsNotAvailable(WhereOf(data), ReasonOf(data));
            break;
        // An ad that was ready gives two events, available and then start or start fail. With a
        // missing where or reason, the first of them already throws and neither is sent.
        case ValidateInterstitialResult::Success:
            Library::InterAdsAvailable(WhereOf(data), ReasonOf(data));
            Library::InterAdsStart(WhereOf(data), ReasonOf(data));
            break;
        case ValidateInterstitialResult::SuccessButFailedOnShow:
            Library::InterAdsAvailable(WhereOf(data), ReasonOf(data));
            Library::InterAdsStartFail(WhereOf(data), ReasonOf(data));
            break;
        // Other validation results leave the attempt as the only event.
        default:
            break;
    }
}

void BackendAdsTracking::OnInterstitialShow(const OnAfterShowData<InterstitialTraits>& data) {
    // Skipped and finished both count as the end of an interstitial; other show results send
    // nothing.
    if (data.showResult == ShowInterstitialResult::Skipped ||
        data.showResult == ShowInterstitialResult::Finished)
        Library::InterAdsEnd(WhereOf(data), ReasonOf(data));
}

void BackendAdsTracking::OnRewardedValidate(const OnAfterValidateData<RewardedTraits>& data) {
    Library::RewardAdsAttempt();
    // Mirrors the interstitial mapping with the rewarded events: Success gives attempt, available
    // and start, while NoAdsServiceReady gives attempt and not available.
    switch (data.validateResult) {
        case ValidateRewardedResult::NoAdsServiceReady:
            Library::RewardedAdsNotAvailable(WhereOf(data), ReasonOf(data));
            break;
        case ValidateRewardedResult::Success:
            Library::RewardedAdsAvailable(WhereOf(data), ReasonOf(data));
            Library::RewardedAdsStart(WhereOf(data), ReasonOf(data));
            break;
        case ValidateRewardedResult::SuccessButFailedOnShow:
            Library::RewardedAdsAvailable(WhereOf(data), ReasonOf(data));
            Library::RewardedAdsStartFail(WhereOf(data), ReasonOf(data));
            break;
        default:
            break;
    }
}

void BackendAdsTracking::OnRewardedShow(const OnAfterShowData<RewardedTraits>& data) {
    // Unlike for interstitials, finishing and skipping are reported as separate events, so
    // completed views can be told from abandoned ones.
    if (data.showResult == ShowRewardedResult::Finished)
        Library::RewardedAdsFinish(WhereOf(data), ReasonOf(data));
    else if (data.showResult == ShowRewardedResult::Skipped)
        Library::RewardedAdsSkip(WhereOf(data), ReasonOf(data));
}

void BackendAdsTracking::OnAppOpenShow(const OnAfterShowData<AppOpenTraits>& data) {
    // Needs neither where nor reason, so it cannot fail on a missing entry. Other results are not
    // reported.
    if (data.showResult == ShowAppOpenResult::Success) Library::OpenAdsSuccess();
}

}  // namespace AnalyticsSystem
