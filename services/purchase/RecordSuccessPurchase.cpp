/*
 * Adds one to today's history count for each after-purchase event that reports success.
 */
#include "services/purchase/RecordSuccessPurchase.h"

#include "framework/history/UEHistory.h"
#include "reactive/SubscribeExtension.h"
#include "services/purchase/IAPManager.h"

namespace Morvane::IAPSystem::Utilities {

void RecordSuccessPurchase::Awake() {
    // The handler captures nothing; this is passed to tie the subscription to the component's
    // life.
    RxSystem::SubscribeUntilDestroy(
        IAPManager::onAfterPurchase,
        [](const AfterPurchaseInfo& info) {
            if (info.success) UserEventHistorySystem::UEHistory::PlusAmountToday(UEHLibrary::purchase_iap, 1);
        },
        this);
}

}  // namespace Morvane::IAPSystem::Utilities
