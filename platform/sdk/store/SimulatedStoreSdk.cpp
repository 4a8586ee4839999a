/*
 * Plays a store with a product catalogue, purchases and restores from scripted answers. Settings
 * fill the catalogue, Initialize registers products from it, and after that purchases and queries
 * work on registered ids only. A purchase marks a receipt on the catalogue entry, which
 * RestorePurchases later reads. Answers are worked out when they arrive, from the state at that
 * moment and under m_mutex.
 */
#include "platform/sdk/store/SimulatedStoreSdk.h"

#include <algorithm>

#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {
namespace {

// Indexed by the value of PurchaseFailureReason, so the order must match that enum, and the loop
// in ParseReason counts to 9, the length of this table. For example "UserCancelled" is at 5 and
// becomes the enum value 5.
constexpr const char* kReasons[] = {"None",
                                    "PurchasingUnavailable",
                                    "ExistingPurchasePending",
                                    "ProductUnavailable",
                                    "SignatureInvalid",
                                    "UserCancelled",
                                    "PaymentDeclined",
                                    "DuplicateTransaction",
                                    "Unknown"};

PurchaseFailureReason ParseReason(const std::string& name) {
    for (int i = 0; i < 9; ++i)
        if (name == kReasons[i]) return static_cast<PurchaseFailureReason>(i);
    // An unknown name throws instead of turning into "Unknown", so a misspelt script shows up.
    throw std::invalid_argument("unknown purchase failure \"" + name + "\"");
}

StoreProductType ParseType(const std::string& name) {
    if (name == "consumable") return StoreProductType::Consumable;
    if (name == "non_consumable") return StoreProductType::NonConsumable;
    if (name == "subscription") return StoreProductType::Subscription;
    throw std::invalid_argument("unknown product type \"" + name + "\"");
}

}  // namespace

const char* ToString(PurchaseFailureReason r) {
    return kReasons[static_cast<int>(r)];
}

StoreSdk& StoreSdk::Instance() {
    return SdkSlot<StoreSdk>::Get(SimulatedStoreSdk::Get());
}
void StoreSdk::Install(std::shared_ptr<StoreSdk> sdk) {
    SdkSlot<StoreSdk>::Install(std::move(sdk));
}

SimulatedStoreSdk& SimulatedStoreSdk::Get() {
    static SimulatedStoreSdk sdk;
    return sdk;
}

TaskOf<StoreInitResult> SimulatedStoreSdk::Initialize(std::vector<StoreProductDefinition> products) {
    std::vector<std::string> ids;
    for (const auto& p : products) ids.push_back(p.id);
    // The products are captured by copy because the answer may come after the caller's list is
    // gone.
    return AnswerTask<StoreInitResult>("Initialize", {ids}, [this, products](const nlohmann::json& v) {
        StoreInitResult result;
        // A scripted failure returns before the state is touched: nothing is registered, and an
        // earlier successful initialization stays valid. A text other than the two named ones
        // gives NoProductsAvailable, with the text itself kept as the message.
        if (v.is_object() && v.contains("failure")) {
            const std::string f = v["failure"].get<std::string>();
            result.ok = false;
            result.message = f;
            result.failure = f == "PurchasingUnavailable" ? StoreInitFailure::PurchasingUnavailable
                             : f == "AppNotKnown"         ? StoreInitFailure::AppNotKnown
                                                          : StoreInitFailure::NoProductsAvailable;
            return result;
        }
        std::lock_guard lock(m_mutex);
        for (const auto& p : products) {
            // Keeps ids unique when Initialize is repeated, and in the order of first
            // registration, which is the order Products returns.
            if (std::find(m_registered.begin(), m_registered.end(), p.id) == m_registered.end())
                m_registered.push_back(p.id);
            // operator[] adds an empty entry for an id the catalogue lacks, and the empty id is
            // how the next check tells it from a configured one.
            auto& entry = m_catalogue[p.id];
            if (entry.id.empty()) {  // unknown to the store's catalogue: registered without a price
                entry.id = p.id;
                entry.availableToPurchase = false;
            }
            // The type the game declares replaces the catalogue's. A product configured as
            // "consumable" but registered as NonConsumable gets a receipt when bought.
            entry.type = p.type;
        }
        m_initialized = true;
        return result;
    });
}

bool SimulatedStoreSdk::IsInitialized() {
    TakeOrThrow("IsInitialized", {});
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

std::vector<StoreProduct> SimulatedStoreSdk::Products() {
    TakeOrThrow("Products", {});
    std::lock_guard lock(m_mutex);
    std::vector<StoreProduct> out;
    if (!m_initialized) return out;
    for (const auto& id : m_registered) out.push_back(m_catalogue[id]);
    return out;
}

std::optional<StoreProduct> SimulatedStoreSdk::Product(const std::string& productId) {
    TakeOrThrow("Product", {productId});
    std::lock_guard lock(m_mutex);
    // Catalogue products that were not registered stay hidden. Checking first also keeps the
    // operator[] below from adding an entry for an unregistered id.
    if (!m_initialized ||
        std::find(m_registered.begin(), m_registered.end(), productId) == m_registered.end())
        return std::nullopt;
    return m_catalogue[productId];
}

// The caller must hold m_mutex, since this advances the transaction counter and changes the
// catalogue without locking.
StorePurchase SimulatedStoreSdk::MakePurchase(const std::string& productId) {
    StorePurchase p;
    p.productId = productId;
    p.transactionId = "sim-transaction-" + std::to_string(m_nextTransaction++);
    p.receipt = "{\"Store\":\"simulated\",\"TransactionID\":\"" + p.transactionId + "\",\"ProductId\":\"" +
                productId + "\"}";
    auto& product = m_catalogue[productId];
    // Subscriptions and non-consumables become restorable by being bought; buying a consumable
    // leaves its flag alone.
    if (product.type != StoreProductType::Consumable) product.hasReceipt = true;
    return p;
}

TaskOf<PurchaseResult> SimulatedStoreSdk::Purchase(const std::string& productId) {
    return AnswerTask<PurchaseResult>("Purchase", {productId}, [this, productId](const nlohmann::json& v) {
        PurchaseResult result;
        std::lock_guard lock(m_mutex);
        const bool known =
            std::find(m_registered.begin(), m_registered.end(), productId) != m_registered.end() &&
            m_catalogue[productId].availableToPurchase;
        // The order sets which reason wins: a missing initialization comes before an unknown or
        // unavailable product, and both come before the scripted failure. So a script with
        // "PaymentDeclined" still gives ProductUnavailable for an id that was not registered.
        if (!m_initialized) {
            result.failure = PurchaseFailureReason::PurchasingUnavailable;
        } else if (!known) {
            result.failure = PurchaseFailureReason::ProductUnavailable;
        } else if (v.is_object() && v.contains("failure")) {
            result.failure = ParseReason(v["failure"].get<std::string>());
        } else {
            result.ok = true;
            result.purchase = MakePurchase(productId);
            return result;
        }
        // Reached by the failure branches only, as success has already returned; the message is
        // the reason's name.
        result.message = ToString(result.failure);
        return result;
    });
}

TaskOf<RestoreResult> SimulatedStoreSdk::RestorePurchases() {
    return AnswerTask<RestoreResult>("RestorePurchases", {}, [this](const nlohmann::json& v) {
        RestoreResult result;
        if (v.is_object() && v.contains("failure")) {
            result.message = v["failure"].get<std::string>();
            return result;
        }
        std::lock_guard lock(m_mutex);
        // Before initialization the answer is a failure with an empty list, even if settings
        // already marked products as owned.
        result.ok = m_initialized;
        if (!m_initialized) result.message = "PurchasingUnavailable";
        for (const auto& id : m_registered)
            if (m_initialized && m_catalogue[id].hasReceipt) result.restoredProductIds.push_back(id);
        return result;
    });
}

void SimulatedStoreSdk::SetPendingPurchaseListener(std::function<void(const StorePurchase&)> listener) {
    // A callable can't be recorded as a value, so only whether one was given is passed on. This
    // must be read before the move below empties the parameter.
    TakeOrThrow("SetPendingPurchaseListener", {static_cast<bool>(listener)});
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

void SimulatedStoreSdk::SetCatalogue(std::vector<StoreProduct> products) {
    std::lock_guard lock(m_mutex);
    m_catalogue.clear();
    // std::move is only a cast, so p.id is still intact when it is used as the key. With duplicate
    // ids the last product wins.
    for (auto& p : products) m_catalogue[p.id] = std::move(p);
}

void SimulatedStoreSdk::SimulatePendingPurchase(const std::string& productId, Delivery delivery) {
    Deliver(delivery, [this, productId] {
        std::function<void(const StorePurchase&)> listener;
        StorePurchase purchase;
        {
            std::lock_guard lock(m_mutex);
            // The listener is looked up at delivery, so one set after this call still gets the
            // purchase. The purchase is made even without a listener: it uses a transaction number
            // and can mark a receipt. The listener runs after the lock is released and may call
            // the store.
            listener = m_listener;
            purchase = MakePurchase(productId);
        }
        if (listener) listener(purchase);
    });
}

void SimulatedStoreSdk::Configure(const nlohmann::json& settings) {
    if (settings.contains("products")) {
        if (!settings["products"].is_array()) throw std::invalid_argument("\"products\" must be a list");
        // The list is built in full before it replaces the catalogue, so a bad product throws and
        // leaves the old catalogue in place.
        std::vector<StoreProduct> products;
        for (const auto& p : settings["products"]) {
            if (!p.is_object() || !p.contains("id") || !p["id"].is_string())
                throw std::invalid_argument("each product needs a text \"id\"");
            RequireKnownKeys(p, {"id", "type", "price", "priceText", "currency"});
            StoreProduct product;
            product.id = p["id"].get<std::string>();
            product.type = ParseType(p.value("type", "consumable"));
            product.localizedPrice = p.value("price", 0.0);
            product.localizedPriceString = p.value("priceText", "");
            product.isoCurrencyCode = p.value("currency", "USD");
            products.push_back(product);
        }
        SetCatalogue(std::move(products));
    }
    // Handled after "products" because the ids are looked up in the catalogue just set; without
    // "products" they are looked up in the current one. The flag survives Initialize, which
    // changes only the type of a configured entry.
    if (settings.contains("owned")) {
        std::lock_guard lock(m_mutex);
        for (const auto& id : settings["owned"]) {
            // An entry that is not a text is mapped to end(), so it fails in the same way as an
            // unknown id.
            auto it = id.is_string() ? m_catalogue.find(id.get<std::string>()) : m_catalogue.end();
            if (it == m_catalogue.end())
                throw std::invalid_argument("\"owned\" names a product not in \"products\"");
            it->second.hasReceipt = true;
        }
    }
}

void SimulatedStoreSdk::ResetState() {
    std::lock_guard lock(m_mutex);
    m_catalogue.clear();
    m_registered.clear();
    m_initialized = false;
    // Transaction ids start over at "sim-transaction-1", so they are unique only between two
    // resets.
    m_nextTransaction = 1;
    m_listener = nullptr;
}

}  // namespace platform::sdk
