/*
 * Returns the switch's value unchanged; AdsConditionEnableBanner returns its negation.
 */
#include "game/adsconditions/AdsConditionEnableMRec.h"

#include "game/config/GameConfigLibrary.h"

bool AdsConditionEnableMRec::CanShow() {
    return GameConfigLibrary::enableMRecAds();
}
