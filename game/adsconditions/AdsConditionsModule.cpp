/*
 * Enters the ad show conditions, and AppOpenAdsConfig beside them, in the registry under their
 * class names. It only records types; no condition is asked here.
 */
#include "game/adsconditions/AdsConditionsModule.h"

#include "game/adsconditions/AdsConditionEnableBanner.h"
#include "game/adsconditions/AdsConditionEnableMRec.h"
#include "game/adsconditions/AdsConditionInterAdsPerLevel.h"
#include "game/adsconditions/AdsConditionMinimumLevel.h"
#include "game/adsconditions/AdsConditionNumberTimeOpenGame.h"
#include "game/adsconditions/AdsConditionRemovedAdsForever.h"
#include "game/adsconditions/AppOpenAdsConditionTime.h"
#include "game/adsconditions/AppOpenAdsConfig.h"
#include "game/adsconditions/InterstitialConditionTime.h"
#include "platform/core/ComponentRegistry.h"

void RegisterAdsConditionTypes(platform::ComponentRegistry& registry) {
    // This guard has its own key, apart from the "game" key of RegisterGameTypes, so calling this
    // function directly as well as through that one still registers the types once.
    if (!registry.MarkModuleRegistered("game_adsconditions")) return;
    // The strings are what data refers to, so a renamed class must keep its old string here.
    registry.Register<InterstitialConditionTime>("InterstitialConditionTime");
    registry.Register<AdsConditionMinimumLevel>("AdsConditionMinimumLevel");
    registry.Register<AdsConditionInterAdsPerLevel>("AdsConditionInterAdsPerLevel");
    registry.Register<AppOpenAdsConfig>("AppOpenAdsConfig");
    registry.Register<AppOpenAdsConditionTime>("AppOpenAdsConditionTime");
    registry.Register<AdsConditionNumberTimeOpenGame>("AdsConditionNumberTimeOpenGame");
    registry.Register<AdsConditionEnableBanner>("AdsConditionEnableBanner");
    registry.Register<AdsConditionEnableMRec>("AdsConditionEnableMRec");
    registry.Register<AdsConditionRemovedAdsForever>("AdsConditionRemovedAdsForever");
}
