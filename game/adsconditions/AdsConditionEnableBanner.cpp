/*
 * Asks the configuration on each call and negates the answer.
 */
#include "game/adsconditions/AdsConditionEnableBanner.h"

#include "game/config/GameConfigLibrary.h"

bool AdsConditionEnableBanner::CanShow() {
    return !GameConfigLibrary::enableMRecAds();
}
