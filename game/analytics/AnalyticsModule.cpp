/*
 * Makes the analytics components known to a component registry, each under a string equal to its
 * class name.
 */
#include "game/analytics/AnalyticsModule.h"

#include "game/analytics/AnalyticsLogMoneyOnChanged.h"
#include "game/analytics/BackendAdsTracking.h"
#include "game/analytics/TundrelTrackingAds.h"
#include "platform/core/ComponentRegistry.h"

namespace AnalyticsSystem {

void RegisterGameAnalyticsTypes(platform::ComponentRegistry& registry) {
    // The mark is set before the types are added, so a second call with the same registry returns
    // here and registers nothing twice.
    if (!registry.MarkModuleRegistered("game_analytics")) return;
    registry.Register<AnalyticsLogMoneyOnChanged>("AnalyticsLogMoneyOnChanged");
    registry.Register<BackendAdsTracking>("BackendAdsTracking");
    registry.Register<TundrelTrackingAds>("TundrelTrackingAds");
}

}  // namespace AnalyticsSystem
