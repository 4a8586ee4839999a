#pragma once
// The app store behind the purchase layer: a catalogue registered at
// initialization, prices, purchases, restores, and purchases that the store
// completes on its own (one left pending at the last run, one bought outside
// the app), which reach the pending-purchase listener. Tasks complete and the
// listener runs on any thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Tasks.h"

namespace platform::sdk {

enum class StoreProductType { Consumable, NonConsumable, Subscription };

struct StoreProductDefinition {
    std::string id;  // the store's id
    StoreProductType type = StoreProductType::Consumable;
};

struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    bool availableToPurchase = true;
    double localizedPrice = 0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    bool hasReceipt = false;  // owned (non-consumables and subscriptions)
};

enum class StoreInitFailure { None, PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
struct StoreInitResult {
    bool ok = true;
    StoreInitFailure failure = StoreInitFailure::None;
    std::string message;
};

enum class PurchaseFailureReason {
    None,
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* ToString(PurchaseFailureReason reason);

struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

struct PurchaseResult {
    bool ok = false;
    StorePurchase purchase;  // on success
    PurchaseFailureReason failure = PurchaseFailureReason::None;
    std::string message;
};

struct RestoreResult {
    bool ok = false;
    std::vector<std::string> restoredProductIds;
    std::string message;
};

class StoreSdk {
public:
    virtual ~StoreSdk() = default;
    virtual TaskOf<StoreInitResult> Initialize(std::vector<StoreProductDefinition> products) = 0;
    virtual bool IsInitialized() = 0;
    // The registered products, with the store's prices; empty before initialization.
    virtual std::vector<StoreProduct> Products() = 0;
    virtual std::optional<StoreProduct> Product(const std::string& productId) = 0;
    virtual TaskOf<PurchaseResult> Purchase(const std::string& productId) = 0;
    virtual TaskOf<RestoreResult> RestorePurchases() = 0;
    // Receives the purchases no Purchase call is waiting for; null removes it.
    virtual void SetPendingPurchaseListener(std::function<void(const StorePurchase&)> listener) = 0;

    static StoreSdk& Instance();
    static void Install(std::shared_ptr<StoreSdk> sdk);
};

}  // namespace platform::sdk
