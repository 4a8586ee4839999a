#pragma once
// Turns the interstitial, rewarded and app-open phase events of the ads
// facade into the ad funnel events. It subscribes three frames after its
// start, for as long as its scene object lives; phase events before that are
// not seen. Without an ads facade by then it logs and tracks nothing.
// Main thread.

#include "ads/formats/appopen/AppOpenTypes.h"
#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/interstitial/InterstitialTypes.h"
#include "ads/formats/rewarded/RewardedTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace AnalyticsSystem {

class BackendAdsTracking : public platform::Behaviour {
public:
    void Start() override;

    // The funnel events of one phase event. A placement event needs the
    // request's where and reason: without them it throws (the stream logs it)
    // after the attempt event was sent.
    static void OnInterstitialValidate(
        const Morvane::AdsSystem::OnAfterValidateData<Morvane::AdsSystem::InterstitialTraits>& data);
    static void OnInterstitialShow(
        const Morvane::AdsSystem::OnAfterShowData<Morvane::AdsSystem::InterstitialTraits>& data);
    static void OnRewardedValidate(
        const Morvane::AdsSystem::OnAfterValidateData<Morvane::AdsSystem::RewardedTraits>& data);
    static void OnRewardedShow(
        const Morvane::AdsSystem::OnAfterShowData<Morvane::AdsSystem::RewardedTraits>& data);
    static void OnAppOpenShow(
        const Morvane::AdsSystem::OnAfterShowData<Morvane::AdsSystem::AppOpenTraits>& data);

private:
    platform::Routine SubscribeTimeline();
};

}  // namespace AnalyticsSystem
