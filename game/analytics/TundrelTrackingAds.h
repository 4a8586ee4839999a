#pragma once
// Keeps the persisted counts of interstitials and rewarded ads shown, sends
// the attribution milestones of the first day and of the levels, a reward
// event for every finished rewarded ad whose where/reason pair it knows, and
// the revenue events of every ad revenue record. It subscribes three frames
// after its start, for as long as its scene object lives. Without an ads
// facade by then it logs and tracks nothing. Main thread.

#include "ads/core/OnAdsPaidData.h"
#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/interstitial/InterstitialTypes.h"
#include "ads/formats/rewarded/RewardedTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace AnalyticsSystem {

class TundrelTrackingAds : public platform::Behaviour {
public:
    void Start() override;

    // The handlers of the streams; D below is the saved day count, read at each check.
    // Skipped or Finished: one more interstitial, and the day-one milestones at ten.
    static void OnInterstitialShow(
        const Morvane::AdsSystem::OnAfterShowData<Morvane::AdsSystem::InterstitialTraits>& data);
    // "reward_impression"; for Finished, one more rewarded ad, the day-one
    // milestones and the reward event of the request's where and reason.
    static void OnRewardedShow(
        const Morvane::AdsSystem::OnAfterShowData<Morvane::AdsSystem::RewardedTraits>& data);
    static void OnLevel10Complete();
    static void OnComplete5Level();
    static void OnAdsPaid(const Morvane::AdsSystem::OnAdsPaidData& data);

    // D <= 1: "af_event_10inters" once, then "af_event_15ads" once with five rewarded ads.
    static void CheckLogAttribution10Inters();
    // D <= 1, ten interstitials: "af_event_15ads" once.
    static void CheckLogAttribution15Ads();
    static void CheckLog4Rewards();
    static void CheckLog5Rewards();

private:
    platform::Routine SubscribeTimeline();
};

}  // namespace AnalyticsSystem
