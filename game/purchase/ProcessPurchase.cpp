/*
 * Turns a known product id into the remove-ads grant; the id only decides whether to grant, not
 * what.
 */
#include "game/purchase/ProcessPurchase.h"

#include <algorithm>

#include "ads/policy/AdsDI.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "platform/core/Log.h"

bool ProcessPurchase::IsRemoveAdsProduct(std::string_view productId) {
    return std::find(removeAdsProductIds.begin(), removeAdsProductIds.end(), productId) !=
           removeAdsProductIds.end();
}

void ProcessPurchase::Process(const std::string& productId) {
    // Unknown ids leave here, before the analytics event and the saved flag, so neither can result
    // from a product outside the list.
    if (!IsRemoveAdsProduct(productId)) {
        platform::Log::Error("Not code for process productId: " + productId);
        return;
    }
    AnalyticsLogEventLibrary::TundrelRemoveAdsPurchased();
    Morvane::AdsSystem::AdsDI::SetRemovedAdsForeverStatus(true);
}
