/*
 * Bridges the store SDK's tasks to wait tokens and joins both with the product table. A request
 * creates its token, starts a store task and gives it to WhenDone, whose routine waits for the end
 * and runs a callback that finishes the token. Callers name products by product id and the store
 * by slug, so requests translate one way and restored or passive purchases the other. Initialize
 * hands the catalogue to the store and installs the passive listener. The price and ISO code
 * getters prefer the store's data and fall back to the table.
 */
#include "services/purchase/StoreIAPService.h"

#include <functional>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/sdk/store/StoreSdk.h"
#include "reactive/MorvaneRx.h"
#include "services/purchase/IAPManager.h"

namespace Morvane::IAPSystem {

using platform::Log;
using platform::sdk::PurchaseFailureReason;
using platform::sdk::StoreSdk;
using RxSystem::WaitToken;

namespace {

// Reasons without a case here become Unknown; the store's own message travels separately in
// errorMessage, so the detail is not lost.
IAPError ErrorOf(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return IAPError::NotInitialized;
        case PurchaseFailureReason::ExistingPurchasePending:
            return IAPError::ExistingPurchasePending;
        case PurchaseFailureReason::ProductUnavailable:
            return IAPError::ProductUnavailable;
        case PurchaseFailureReason::UserCancelled:
            return IAPError::UserCancelled;
        case PurchaseFailureReason::DuplicateTransaction:
            return IAPError::DuplicateTransaction;
        default:
            return IAPError::Unknown;
    }
}

// Consumable has no case of its own and is reached through the default, as is a value outside the
// enum.
platform::sdk::StoreProductType StoreTypeOf(ProductType type) {
    switch (type) {
        case ProductType::NonConsumable:
            return platform::sdk::StoreProductType::NonConsumable;
        case ProductType::Subscription:
            return platform::sdk::StoreProductType::Subscription;
        default:
            return platform::sdk::StoreProductType::Consumable;
    }
}

// Waits on the main thread for a store task, then hands it to `done`.
template <class T>
platform::Routine AwaitTask(platform::TaskOf<T> task, std::function<void(const platform::TaskOf<T>&)> done) {
    // The predicate holds its own copy of the task. Completion includes faults and cancellation,
    // so each callback checks the status before it reads Result.
    platform::WaitUntil ended{[task] { return task.IsCompleted(); }};
    co_yield ended;
    done(task);
}

// T has to be named at each call, because a lambda does not match std::function during deduction.
// The routine is started through MorvaneRx, not on this component, and the callbacks passed in
// hold tokens and records but no pointer to the service.
template <class T>
void WhenDone(platform::TaskOf<T> task, std::function<void(const platform::TaskOf<T>&)> done) {
    RxSystem::MorvaneRx::RunCoroutine(AwaitTask<T>(std::move(task), std::move(done)));
}

// A faulted or canceled store task as the token's fault.
template <class Token>
void FaultFrom(const platform::Task& task, Token& token) {
    if (task.IsFaulted())
        token.SetFault(task.Exception());
    else
        token.SetFault("The store canceled the request");
}

}  // namespace

void StoreIAPService::OnDestroy() {
    // A service that never installed the listener leaves the store's listener alone.
    if (m_listening) StoreSdk::Instance().SetPendingPurchaseListener(nullptr);
}

bool StoreIAPService::IsInitialized() {
    // A store that throws is logged and reported as not initialised, so callers need no handler of
    // their own.
    try {
        return StoreSdk::Instance().IsInitialized();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
        return false;
    }
}

std::shared_ptr<WaitToken<bool>> StoreIAPService::Initialize() {
    auto token = WaitToken<bool>::Create();
    ProductTable* table = productTable.Lock();
    if (!table) {
        Log::Error("StoreIAPService has no product table");
        token->SetResult(false);
        return token;
    }
    std::vector<platform::sdk::StoreProductDefinition> products;
    // The store is told slugs, not the game's ids; later purchases have to use the same slugs.
    for (const ProductRow& row : table->Rows())
        products.push_back({row.productSlug(), StoreTypeOf(row.productType())});
    try {
        StoreSdk& store = StoreSdk::Instance();
        // Initialize may run again, but the listener is installed once per component. The flag is
        // set after the call, so an installation that throws is tried again by the next
        // Initialize.
        if (!m_listening) {
            // The store may hand over purchases left pending from the last run as soon as it starts.
            platform::Ref<StoreIAPService> self(this);
            store.SetPendingPurchaseListener([self](const platform::sdk::StorePurchase& purchase) {
                // The purchase is copied because the reference need not outlive the listener call.
                // The component may be gone when the action runs, so it is reached through a Ref
                // and the action does nothing if the lock fails.
                RxSystem::MorvaneRx::RunAction([self, purchase] {
                    if (StoreIAPService* service = self.Lock()) service->OnPassivePurchase(purchase);
                });
            });
            m_listening = true;
        }
        WhenDone<platform::sdk::StoreInitResult>(
            store.Initialize(std::move(products)),
            [token](const platform::TaskOf<platform::sdk::StoreInitResult>& t) {
                // Unlike purchase and restore, a faulted or canceled task becomes a false result
                // here and not a token fault.
                if (t.Status() != platform::TaskStatus::RanToCompletion) {
                    Log::Error("Store initialization failed: " + (t.IsFaulted()
                                                                      ? platform::ExceptionText(t.Exception())
                                                                      : std::string("canceled")));
                    token->SetResult(false);
                    return;
                }
                if (!t.Result().ok) Log::Error("Store initialization failed: " + t.Result().message);
                token->SetResult(t.Result().ok);
            });
    } catch (const std::exception& e) {
        Log::Exception(e.what());
        // The check keeps this path from setting a result on a token that has already finished.
        if (!token->IsFinished()) token->SetResult(false);
    }
    return token;
}

// Failure takes two forms. A refusal by the table or the store gives a record with success false
// and an error; a task that faults or is canceled, or a call that throws, gives a token fault.
std::shared_ptr<WaitToken<AfterPurchaseInfo>> StoreIAPService::PurchaseProduct(
    const std::string& productId, const std::optional<Parameters>& parameters) {
    auto token = WaitToken<AfterPurchaseInfo>::Create();
    AfterPurchaseInfo record(productId, parameters);
    ProductTable* table = productTable.Lock();
    std::optional<std::string> slug = table ? table->GetProductSlug(productId) : std::nullopt;
    // A missing table and an unknown id both end here, before the store is contacted.
    if (!slug) {
        record.error = IAPError::ProductUnavailable;
        record.errorMessage = "Product id does not exist in the database: " + productId;
        token->SetResult(std::move(record));
        return token;
    }
    try {
        // The callback owns a copy of the record, so the product id and parameters come back with
        // the outcome; mutable lets it fill that copy and move it into the token.
        WhenDone<platform::sdk::PurchaseResult>(
            StoreSdk::Instance().Purchase(*slug),
            [token, record](const platform::TaskOf<platform::sdk::PurchaseResult>& t) mutable {
                if (t.Status() != platform::TaskStatus::RanToCompletion) {
                    FaultFrom(t, *token);
                    return;
                }
                const platform::sdk::PurchaseResult& result = t.Result();
                record.success = result.ok;
                if (result.ok) {
                    record.receipt = result.purchase.receipt;
                } else {
                    record.error = ErrorOf(result.failure);
                    record.errorMessage = result.message;
                }
                token->SetResult(std::move(record));
            });
    } catch (...) {
        token->SetFault(std::current_exception());
    }
    return token;
}

std::shared_ptr<WaitToken<AfterRestorePurchasesInfo>> StoreIAPService::RestorePurchases(
    const std::optional<Parameters>& parameters) {
    auto token = WaitToken<AfterRestorePurchasesInfo>::Create();
    AfterRestorePurchasesInfo record(parameters);
    // The Ref is locked only when the store has answered, since the table may be gone by then; in
    // that case the slugs are reported as they are.
    platform::Ref<ProductTable> table = productTable;
    try {
        WhenDone<platform::sdk::RestoreResult>(
            StoreSdk::Instance().RestorePurchases(),
            [token, record, table](const platform::TaskOf<platform::sdk::RestoreResult>& t) mutable {
                if (t.Status() != platform::TaskStatus::RanToCompletion) {
                    FaultFrom(t, *token);
                    return;
                }
                const platform::sdk::RestoreResult& result = t.Result();
                record.success = result.ok;
                if (!result.ok) {
                    record.error = IAPError::Unknown;
                    record.errorMessage = result.message;
                }
                // The catalogue's ids of what the store gave back (the store id when the table has none).
                const ProductTable* catalogue = table.Lock();
                // With a row of id "no_ads" and slug "shop.no_ads", a restored "SHOP.NO_ADS" is
                // listed as "no_ads". When rows share a slug, the first row's id is used.
                for (const std::string& slug : result.restoredProductIds) {
                    std::optional<std::string> id =
                        catalogue ? catalogue->GetFirstProductId(slug) : std::nullopt;
                    record.listProductId.push_back(id ? *id : slug);
                }
                token->SetResult(std::move(record));
            });
    } catch (...) {
        token->SetFault(std::current_exception());
    }
    return token;
}

void StoreIAPService::OnPassivePurchase(const platform::sdk::StorePurchase& purchase) {
    OnProcessPurchaseData data;
    data.productSlug = purchase.productId;
    if (ProductTable* table = productTable.Lock())
        if (std::optional<std::string> id = table->GetFirstProductId(purchase.productId))
            data.productId = *id;
    // An unknown product is logged but still announced, with an empty productId, so subscribers
    // can go by productSlug or the purchase itself.
    if (data.productId.empty())
        Log::Error("The store completed a purchase of a product not in the catalogue: " + purchase.productId);
    data.purchaseEventArgs = purchase;
    IAPManager::onProcessPurchasePassive.Emit(data);
}

// ------------------------------------------------------------------ catalogue

namespace {

// Gives nothing when the table is missing, the id is unknown, the store is not initialised or the
// SDK throws. Callers treat all of these alike and turn to the table. The store is asked for the
// product only after it reports itself initialised.
std::optional<platform::sdk::StoreProduct> StoreProductOf(const ProductTable* table,
                                                          const std::string& productId) {
    std::optional<std::string> slug = table ? table->GetProductSlug(productId) : std::nullopt;
    if (!slug) return std::nullopt;
    try {
        StoreSdk& store = StoreSdk::Instance();
        if (!store.IsInitialized()) return std::nullopt;
        return store.Product(*slug);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
        return std::nullopt;
    }
}

}  // namespace

std::string StoreIAPService::GetCurrencyUnit() {
    const ProductTable* table = productTable.Lock();
    return table ? table->currencyUnit : std::string();
}

std::string StoreIAPService::GetIsoCurrencyCode(const std::string& productId) {
    const ProductTable* table = productTable.Lock();
    auto product = StoreProductOf(table, productId);
    // Availability is not required here, unlike for prices: the code of a product that cannot be
    // bought at present still counts.
    if (product && !product->isoCurrencyCode.empty()) return product->isoCurrencyCode;
    return table ? table->isoCurrencyCode : std::string();
}

std::string StoreIAPService::GetProductSlug(const std::string& productId) {
    const ProductTable* table = productTable.Lock();
    // An unknown id and a row with an empty slug both give the empty text.
    return table ? table->GetProductSlug(productId).value_or("") : std::string();
}

std::string StoreIAPService::GetProductCategory(const std::string& productId) {
    const ProductTable* table = productTable.Lock();
    return table ? table->GetProductCategory(productId).value_or("") : std::string();
}

float StoreIAPService::GetPrice(const std::string& productId) {
    const ProductTable* table = productTable.Lock();
    auto product = StoreProductOf(table, productId);
    // An empty price string means the store's number is not used either. GetPriceText tests the
    // same condition, so number and text change source together. Without a usable store price or a
    // table the result is -1.
    if (product && product->availableToPurchase && !product->localizedPriceString.empty())
        return static_cast<float>(product->localizedPrice);
    return table ? table->GetPriceByProductId(productId) : -1;
}

std::string StoreIAPService::GetPriceText(const std::string& productId, bool thousandsSeparator,
                                          bool reverseCurrencyUnit) {
    const ProductTable* table = productTable.Lock();
    auto product = StoreProductOf(table, productId);
    if (product && product->availableToPurchase && !product->localizedPriceString.empty())
        return product->localizedPriceString;
    // The two flags shape only the table's text; a store string is returned as it came, with its
    // own separators and currency position.
    return table ? table->GetPriceTextByProductId(productId, thousandsSeparator, reverseCurrencyUnit)
                 : std::string();
}

}  // namespace Morvane::IAPSystem
