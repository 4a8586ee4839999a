#pragma once
// The store service of this project, over the platform's store SDK: it
// registers the catalogue of its ProductTable at initialization, buys by the
// rows' store ids, restores, prefers the store's prices and falls back on the
// table's, and announces the purchases the store completes on its own (on any
// thread) on IAPManager::onProcessPurchasePassive, from the main thread.
//
// Store tasks complete on any thread; the service polls them from a routine on
// the dispatcher, so every token finishes on the main thread and still
// finishes when the service is destroyed meanwhile. Main thread.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "services/purchase/IAPService.h"
#include "services/purchase/ProductTable.h"

namespace platform::sdk {
struct StorePurchase;
}

namespace Morvane::IAPSystem {

class StoreIAPService : public IAPService {
public:
    platform::Ref<ProductTable> productTable;

    void Fields(platform::FieldVisitor& v) override {
        IAPService::Fields(v);
        v("productTable", productTable);
    }
    void OnDestroy() override;

    bool IsInitialized() override;
    std::shared_ptr<RxSystem::WaitToken<bool>> Initialize() override;
    std::shared_ptr<RxSystem::WaitToken<AfterPurchaseInfo>> PurchaseProduct(
        const std::string& productId, const std::optional<Parameters>& parameters) override;
    std::shared_ptr<RxSystem::WaitToken<AfterRestorePurchasesInfo>> RestorePurchases(
        const std::optional<Parameters>& parameters) override;
    std::string GetCurrencyUnit() override;
    std::string GetIsoCurrencyCode(const std::string& productId) override;
    std::string GetProductSlug(const std::string& productId) override;
    std::string GetProductCategory(const std::string& productId) override;
    float GetPrice(const std::string& productId) override;
    std::string GetPriceText(const std::string& productId, bool thousandsSeparator,
                             bool reverseCurrencyUnit) override;
    using IAPService::GetPriceText;

private:
    // Main thread: the catalogue's id of a purchase the store completed by itself.
    void OnPassivePurchase(const platform::sdk::StorePurchase& purchase);
    bool m_listening = false;
};

}  // namespace Morvane::IAPSystem
