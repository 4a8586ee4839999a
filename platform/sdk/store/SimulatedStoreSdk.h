#pragma once
// The simulated store. Calls: "Initialize" (the product ids; Ok value null or
// {"failure": "NoProductsAvailable"}), "IsInitialized", "Products", "Product",
// "Purchase" (Ok value null for a success, or {"failure": "UserCancelled"}),
// "RestorePurchases" (restores the owned non-consumables and subscriptions),
// "SetPendingPurchaseListener". A purchase of an unknown or unregistered id
// fails with ProductUnavailable. Settings: {"products": [{"id", "type"
// ("consumable", "non_consumable", "subscription"), "price", "priceText",
// "currency"}], "owned": ["id"]}.

#include <map>

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/store/StoreSdk.h"

namespace platform::sdk {

class SimulatedStoreSdk final : public StoreSdk, public SimulatedSdk {
public:
    SimulatedStoreSdk()
        : SimulatedSdk("store",
                       {"Initialize", "IsInitialized", "Products", "Product", "Purchase", "RestorePurchases",
                        "SetPendingPurchaseListener"},
                       {"products", "owned"}) {}
    static SimulatedStoreSdk& Get();

    TaskOf<StoreInitResult> Initialize(std::vector<StoreProductDefinition> products) override;
    bool IsInitialized() override;
    std::vector<StoreProduct> Products() override;
    std::optional<StoreProduct> Product(const std::string& productId) override;
    TaskOf<PurchaseResult> Purchase(const std::string& productId) override;
    TaskOf<RestoreResult> RestorePurchases() override;
    void SetPendingPurchaseListener(std::function<void(const StorePurchase&)> listener) override;

    // The store's catalogue with its prices (what Initialize can register).
    void SetCatalogue(std::vector<StoreProduct> products);
    // The store completes a purchase by itself, as delivered.
    void SimulatePendingPurchase(const std::string& productId, Delivery delivery = {});

protected:
    void Configure(const nlohmann::json& settings) override;
    void ResetState() override;

private:
    StorePurchase MakePurchase(const std::string& productId);  // under m_mutex
    std::map<std::string, StoreProduct> m_catalogue;
    std::vector<std::string> m_registered;  // in registration order
    bool m_initialized = false;
    int m_nextTransaction = 1;
    std::function<void(const StorePurchase&)> m_listener;
};

}  // namespace platform::sdk
