/*
 * Takes one clock reading and measures it against the end times of the three ad formats, refusing
 * at the first gap shorter than the interval. A gap exactly equal to the interval passes.
 */
#include "game/adsconditions/AppOpenAdsConditionTime.h"

#include "ads/core/AdsManager.h"
#include "game/config/GameConfigLibrary.h"

bool AppOpenAdsConditionTime::CanShow() {
    using Morvane::AdsSystem::AdsManager;
    const float interval = static_cast<float>(GameConfigLibrary::appOpenAdsInterval());
    const float now = AdsManager::CurrentRealTime();
    if (now - AdsManager::Interstitial().LastRealTimeEndShowSuccess < interval) return false;
    if (now - AdsManager::Rewarded().LastRealTimeEndShowSuccess < interval) return false;
    if (now - AdsManager::AppOpen().LastRealTimeEndShowSuccess < interval) return false;
    return true;
}
