/*
 * The bound is inclusive: with a minimum of 3, a count of 3 passes.
 */
#include "game/adsconditions/AdsConditionNumberTimeOpenGame.h"

#include "game/config/GameConfigLibrary.h"
#include "game/data/OpenGameDI.h"

bool AdsConditionNumberTimeOpenGame::CanShow() {
    return DataSystem::OpenGameDI::NumberOfTimeOpenGame() >=
           GameConfigLibrary::appOpenAdsMinNumberOfTimeOpenGame();
}
