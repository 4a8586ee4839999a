/*
 * Binds each purchase class to a text name in the registry, after the toast types have been
 * registered.
 */
#include "services/purchase/PurchaseModule.h"

#include "framework/toast/ToastModule.h"
#include "platform/core/ComponentRegistry.h"
#include "services/purchase/ButtonRestorePurchase.h"
#include "services/purchase/CurrencyUnitTable.h"
#include "services/purchase/IAPManager.h"
#include "services/purchase/IapProcessOverlay.h"
#include "services/purchase/ProductTable.h"
#include "services/purchase/RecordSuccessPurchase.h"
#include "services/purchase/StoreIAPService.h"

namespace Morvane::IAPSystem {

void RegisterPurchaseTypes(platform::ComponentRegistry& registry) {
    // The module key is checked before anything is registered, so a repeated call on the same
    // registry returns here and does not register the names again.
    if (!registry.MarkModuleRegistered("services_purchase")) return;
    ToastSystem::RegisterToastTypes(registry);
    registry.Register<IAPManager>("IAPManager");
    registry.Register<StoreIAPService>("StoreIAPService");
    registry.Register<IapProcessOverlay>("IapProcessOverlay");
    registry.Register<IapProcessOverlayUI>("IapProcessOverlayUI");
    registry.Register<ButtonRestorePurchase>("ButtonRestorePurchase");
    // The text is independent of the C++ name: renaming the method does not change what it is
    // registered as.
    registry.Method<ButtonRestorePurchase>("OnClick", &ButtonRestorePurchase::OnClick);
    registry.Register<Utilities::RecordSuccessPurchase>("RecordSuccessPurchase");
    // The two tables are data assets, not scene components, yet go through the same Register call.
    registry.Register<ProductTable>("ProductTable");
    registry.Register<CurrencyUnitTable>("CurrencyUnitTable");
}

}  // namespace Morvane::IAPSystem
