/*
 * Allows a show when the gap since the last successful interstitial is equal to or longer than the
 * interval; rewarded and app-open ads do not count here.
 */
#include "game/adsconditions/InterstitialConditionTime.h"

#include "ads/core/AdsManager.h"
#include "game/config/GameConfigLibrary.h"

bool InterstitialConditionTime::CanShow() {
    using Morvane::AdsSystem::AdsManager;
    const float sinceLast =
        AdsManager::CurrentRealTime() - AdsManager::Interstitial().LastRealTimeEndShowSuccess;
    return sinceLast >= static_cast<float>(GameConfigLibrary::interInterval());
}
