/*
 * Passes the remote switch through unchanged, asking for it again on each call.
 */
#include "game/adsconditions/AppOpenAdsConfig.h"

#include "game/config/GameConfigLibrary.h"

bool AppOpenAdsConfig::CanShow() {
    return GameConfigLibrary::enableAOA();
}
