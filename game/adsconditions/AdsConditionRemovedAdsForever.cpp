/*
 * Negates the removal flag, asked for again on each call.
 */
#include "game/adsconditions/AdsConditionRemovedAdsForever.h"

#include "ads/policy/AdsDI.h"

bool AdsConditionRemovedAdsForever::CanShow() {
    return !Morvane::AdsSystem::AdsDI::IsRemovedAdsForever();
}
