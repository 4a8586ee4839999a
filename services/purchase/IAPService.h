#pragma once
// A store service behind the purchase layer: a scene component that
// initialises the store, buys and restores products and answers catalogue
// queries. Its tokens finish with a result or a fault and are never canceled;
// Initialize may be called again while an earlier call is pending or after one
// failed, and each call's token still finishes. A purchase the store completes
// on its own is announced on IAPManager::onProcessPurchasePassive. Main thread.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "reactive/WaitToken.h"
#include "services/purchase/IAPEventInfo.h"

namespace Morvane::IAPSystem {

class IAPService : public platform::Behaviour {
public:
    std::string serviceId;
    const std::string& ServiceId() const { return serviceId; }
    void Fields(platform::FieldVisitor& v) override { v("serviceId", serviceId); }

    virtual bool IsInitialized() = 0;
    // True when the store is ready for requests, false when it is not.
    virtual std::shared_ptr<RxSystem::WaitToken<bool>> Initialize() = 0;
    virtual std::shared_ptr<RxSystem::WaitToken<AfterPurchaseInfo>> PurchaseProduct(
        const std::string& productId, const std::optional<Parameters>& parameters) = 0;
    virtual std::shared_ptr<RxSystem::WaitToken<AfterRestorePurchasesInfo>> RestorePurchases(
        const std::optional<Parameters>& parameters) = 0;
    virtual std::string GetCurrencyUnit() = 0;
    virtual std::string GetIsoCurrencyCode(const std::string& productId) = 0;
    virtual std::string GetProductSlug(const std::string& productId) = 0;
    virtual std::string GetProductCategory(const std::string& productId) = 0;
    virtual float GetPrice(const std::string& productId) = 0;
    virtual std::string GetPriceText(const std::string& productId, bool thousandsSeparator,
                                     bool reverseCurrencyUnit) = 0;
    // Thousands separator on, the unit after the number.
    std::string GetPriceText(const std::string& productId) { return GetPriceText(productId, true, false); }
};

}  // namespace Morvane::IAPSystem
