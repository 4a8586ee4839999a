/*
 * The bound is inclusive: with a minimum of 5, level 5 passes.
 */
#include "game/adsconditions/AdsConditionMinimumLevel.h"

#include "game/campaign/LevelDI.h"
#include "game/config/GameConfigLibrary.h"

bool AdsConditionMinimumLevel::CanShow() {
    return DataSystem::LevelDI::GetCurrentLevel() >= GameConfigLibrary::interMinLevelShow();
}
