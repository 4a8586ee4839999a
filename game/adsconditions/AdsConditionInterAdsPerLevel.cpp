/*
 * Compares on each call: attempt 1 passes, attempt 2 fails.
 */
#include "game/adsconditions/AdsConditionInterAdsPerLevel.h"

#include "game/campaign/LevelDI.h"

bool AdsConditionInterAdsPerLevel::CanShow() {
    return DataSystem::LevelDI::GetAttemptNumber() < 2;
}
