/*
 * Shown ads are counted first and reported second. Each show handler raises a saved counter
 * through AdsDI and then runs the checks, which read that counter back, so a check placed before
 * the increase would see the old number. The two attribution checks mirror each other: whichever
 * of the interstitial and rewarded totals reaches its threshold last sends the combined event. The
 * handlers are static and keep nothing in the component; they share only the saved counts, the
 * fired flags and the day number.
 */
#include "game/analytics/TundrelTrackingAds.h"

#include <optional>
#include <string>

#include "ads/core/AdsManager.h"
#include "ads/policy/AdsDI.h"
#include "game/analytics/AnalyticsDI.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/analytics/TundrelAttributionTracker.h"
#include "game/character/CharacterType.h"
#include "game/data/OpenGameDI.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "reactive/SubscribeExtension.h"

namespace AnalyticsSystem {

using namespace Morvane::AdsSystem;
using CharacterSystem::CharacterType;
using CharacterSystem::CharacterTypeExtension;
using Library = AnalyticsLogEventLibrary;

namespace {

int Day() {
    return DataSystem::OpenGameDI::NumberOfDayOpenGame();
}

// The reward event of a finished rewarded request; a pair it does not know sends nothing.
void SendRewardEvent(const std::optional<std::string>& where, const std::optional<std::string>& reason) {
    // Both optionals are dereferenced below, so a request that lacks either part has to leave
    // here.
    if (!where || !reason) return;
    // The reason is built from the character type's text, so changing what ToString returns also
    // changes which requests match.
    if (*where == "in_game" && *reason == "free_" + CharacterTypeExtension::ToString(CharacterType::Melee))
        Library::TundrelRewardAddCharacter(CharacterType::Melee);
    if (*where == "in_game" && *reason == "free_" + CharacterTypeExtension::ToString(CharacterType::Range))
        Library::TundrelRewardAddCharacter(CharacterType::Range);
    if (*where == "level_finished" && *reason == "claim_bonus_win") Library::TundrelRewardLevelFinished(true);
    if (*where == "level_finished" && *reason == "claim_bonus_lose")
        Library::TundrelRewardLevelFinished(false);
    if (*where == "lucky_spin" && *reason == "spin") Library::TundrelRewardLuckWheel();
    if (*where == "keys_unbox" && *reason == "get_more_keys") Library::TundrelRewardKey();
    if (*where == "in_game" && *reason == "gift_coin") Library::TundrelRewardCoinGift();
    if (*where == "in_game" && *reason == "gift_special_character") Library::TundrelRewardCharacterGift();
}

}  // namespace

void TundrelTrackingAds::Start() {
    StartRoutine(SubscribeTimeline());
}

platform::Routine TundrelTrackingAds::SubscribeTimeline() {
    for (int frame = 0; frame < 3; ++frame) co_yield nullptr;
    // The format getters need a facade; without one there is nothing to track.
    if (!AdsManager::Instance()) {
        platform::Log::Warning("TundrelTrackingAds cannot track ads: AdsManager Instance not exist", this);
        co_return;
    }
    using Morvane::RxSystem::SubscribeUntilDestroy;
    // The handlers are static and hold no pointer to this component; gameObject() is passed only
    // to bound the life of the subscription.
    SubscribeUntilDestroy(AdsManager::Interstitial().PhaseEvents.OnAfterShow, &OnInterstitialShow,
                          gameObject());
    SubscribeUntilDestroy(AdsManager::Rewarded().PhaseEvents.OnAfterShow, &OnRewardedShow, gameObject());
    SubscribeUntilDestroy(TundrelAttributionTracker::onLevel10Complete, &OnLevel10Complete, gameObject());
    SubscribeUntilDestroy(TundrelAttributionTracker::onComplete5Level, &OnComplete5Level, gameObject());
    SubscribeUntilDestroy(AdsManager::Events().OnAdsPaid, &OnAdsPaid, gameObject());
}

void TundrelTrackingAds::OnInterstitialShow(const OnAfterShowData<InterstitialTraits>& data) {
    if (data.showResult != ShowInterstitialResult::Skipped &&
        data.showResult != ShowInterstitialResult::Finished)
        return;
    AdsDI::IncreaseNumberOfInterShown();
    // The test is "at least ten", so the check runs again on the eleventh and later interstitials;
    // the fired flags are what hold back repeats.
    if (AdsDI::InterShown() >= 10) CheckLogAttribution10Inters();
}

void TundrelTrackingAds::OnRewardedShow(const OnAfterShowData<RewardedTraits>& data) {
    // Sent before the result is looked at, so it does not depend on the ad being finished.
    Library::TundrelRewardImpression();
    if (data.showResult != ShowRewardedResult::Finished) return;
    AdsDI::IncreaseNumberOfRewardedShown();
    // The count already includes this ad. With 4 saved before, it now reads 5: this check runs,
    // the four-reward check stays silent and the five-reward check sends.
    if (AdsDI::RewardedShown() >= 5) CheckLogAttribution15Ads();
    CheckLog4Rewards();
    CheckLog5Rewards();
    SendRewardEvent(data.Where(), data.Reason());
}

void TundrelTrackingAds::OnLevel10Complete() {
    if (Day() < 2) Library::TundrelPass10Level();
}

void TundrelTrackingAds::OnComplete5Level() {
    // No day limit here, unlike the level 10 milestone.
    Library::TundrelPass5Level();
}

void TundrelTrackingAds::OnAdsPaid(const OnAdsPaidData& data) {
    Library::Backend_AdImpression(data);
}

void TundrelTrackingAds::CheckLogAttribution10Inters() {
    if (Day() > 1) return;
    if (!AnalyticsDI::IsEvent10Fired()) Library::TundrelAttribution10Inters();
    // Judged apart from the event above: with five rewarded ads already counted, the tenth
    // interstitial can send both events in one call.
    if (AdsDI::RewardedShown() >= 5 && !AnalyticsDI::IsEvent15Fired()) Library::TundrelAttribution15Ads();
}

void TundrelTrackingAds::CheckLogAttribution15Ads() {
    // Covers the opposite order, where the interstitials came first and the fifth rewarded ad
    // completes the pair. With only 9 interstitials nothing is sent, and the tenth one makes the
    // test from its own side.
    if (Day() <= 1 && AdsDI::InterShown() >= 10 && !AnalyticsDI::IsEvent15Fired())
        Library::TundrelAttribution15Ads();
}

void TundrelTrackingAds::CheckLog4Rewards() {
    // An exact match replaces a fired flag: a fourth rewarded ad finished on day 2 sends nothing,
    // and at a count of 5 this test no longer holds.
    if (Day() <= 1 && AdsDI::RewardedShown() == 4) Library::Tundrel4Rewards();
}

void TundrelTrackingAds::CheckLog5Rewards() {
    if (Day() <= 1 && AdsDI::RewardedShown() == 5) Library::Tundrel5Rewards();
}

}  // namespace AnalyticsSystem
