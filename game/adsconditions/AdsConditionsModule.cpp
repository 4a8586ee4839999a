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

namespace {
template <class T>
void RegisterCondition(platform::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name);
    registry.SetBase<T, Morvane::AdsSystem::AdsCondition>();
}
}  // namespace

void RegisterAdsConditionTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game_adsconditions")) return;
    RegisterCondition<InterstitialConditionTime>(registry, "InterstitialConditionTime");
    RegisterCondition<AdsConditionMinimumLevel>(registry, "AdsConditionMinimumLevel");
    RegisterCondition<AdsConditionInterAdsPerLevel>(registry, "AdsConditionInterAdsPerLevel");
    RegisterCondition<AppOpenAdsConfig>(registry, "AppOpenAdsConfig");
    RegisterCondition<AppOpenAdsConditionTime>(registry, "AppOpenAdsConditionTime");
    RegisterCondition<AdsConditionNumberTimeOpenGame>(registry, "AdsConditionNumberTimeOpenGame");
    RegisterCondition<AdsConditionEnableBanner>(registry, "AdsConditionEnableBanner");
    RegisterCondition<AdsConditionEnableMRec>(registry, "AdsConditionEnableMRec");
    RegisterCondition<AdsConditionRemovedAdsForever>(registry, "AdsConditionRemovedAdsForever");
}
