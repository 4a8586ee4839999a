#pragma once
// The purchase manager: a scene singleton kept across scene loads that selects
// one store service from its list, initialises it five frames after start
// (after the additional initializers), and runs one purchase or one restore
// request at a time. Every request is announced on the static streams before
// anything happens and again with its outcome; a request made while another is
// pending ends at once with InAnotherProcess. The request routines run on
// Instance, so its object must be active; a request whose manager is
// deactivated or destroyed while it is pending ends as failed (Unknown) and
// frees its slot.
//
// Threads: main thread only (requests, routines, emissions, token callbacks).
// The pending slots are plain statics.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "reactive/Subject.h"
#include "reactive/WaitToken.h"
#include "services/purchase/AdditionalInitializer.h"
#include "services/purchase/IAPEventInfo.h"
#include "services/purchase/IAPService.h"

namespace Morvane::IAPSystem {

enum class InitializationStatus { WaitToInitialization = 0, Initializing = 1, Initialized = 2 };

class IAPManager : public platform::Behaviour {
public:
    using PurchaseToken = RxSystem::WaitToken<AfterPurchaseInfo>;
    using RestoreToken = RxSystem::WaitToken<AfterRestorePurchasesInfo>;

    // --- engine data ---
    std::string iapServiceId = "google_play";
    std::vector<platform::Ref<IAPService>> listIapService;
    std::vector<platform::Ref<AdditionalInitializer>> listAdditionInitializer;
    // --- run time ---
    InitializationStatus initializationStatus = InitializationStatus::WaitToInitialization;

    static inline RxSystem::Subject<BeforePurchaseInfo> onBeforePurchase;
    static inline RxSystem::Subject<AfterPurchaseInfo> onAfterPurchase;
    static inline RxSystem::Subject<BeforeRestorePurchasesInfo> onBeforeRestorePurchases;
    static inline RxSystem::Subject<AfterRestorePurchasesInfo> onAfterRestorePurchases;
    // Purchases the store completes while no purchase request of the service is pending.
    static inline RxSystem::Subject<OnProcessPurchaseData> onProcessPurchasePassive;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The live manager, or nullptr.
    static IAPManager* Instance() { return s_instance.Lock(); }

    static std::shared_ptr<PurchaseToken> PurchaseProduct(const std::string& productId,
                                                          std::optional<Parameters> parameters);
    // The where/reason dictionary when it holds an entry, otherwise none.
    static std::shared_ptr<PurchaseToken> PurchaseProduct(const std::string& productId,
                                                          const std::string& where,
                                                          const std::string& reason);
    static std::shared_ptr<PurchaseToken> PurchaseProduct(const std::string& productId) {
        return PurchaseProduct(productId, std::nullopt);
    }
    static std::shared_ptr<RestoreToken> RestorePurchases(std::optional<Parameters> parameters);
    static std::shared_ptr<RestoreToken> RestorePurchases() { return RestorePurchases(std::nullopt); }

    // Forwarded to the selected service; with none selected, an error log and
    // -1 for the price, the empty text otherwise.
    static float GetPrice(const std::string& productId);
    static std::string GetPriceText(const std::string& productId, bool thousandsSeparator,
                                    bool reverseCurrencyUnit);
    static std::string GetPriceText(const std::string& productId) {
        return GetPriceText(productId, true, false);
    }
    static std::string GetCurrencyUnit();
    static std::string GetIsoCurrencyCode(const std::string& productId);
    static std::string GetProductSlug(const std::string& productId);
    static std::string GetProductCategory(const std::string& productId);

    // Selects another service of the list; see the log texts for refusals.
    static void SwitchIapService(const std::string& iapServiceId);
    static bool IsInitialized();
    // A purchase or a restore request is pending.
    static bool IsInAnotherProcess() { return m_twPurchaseProduct || m_twRestorePurchases; }

    // The first service of the list whose id equals iapServiceId exactly; nullptr when none.
    IAPService* SelectedService() const;

    // Tests: forgets the pending requests and empties the streams.
    static void ResetForTests();

private:
    platform::Routine InitTimeline();
    static platform::Routine PurchaseTimeline(platform::Ref<IAPService> service, std::string serviceId,
                                              AfterPurchaseInfo record,
                                              std::shared_ptr<PurchaseToken> pending);
    static platform::Routine RestoreTimeline(platform::Ref<IAPService> service, std::string serviceId,
                                             AfterRestorePurchasesInfo record,
                                             std::shared_ptr<RestoreToken> pending);
    static void EndPurchase(AfterPurchaseInfo record, const std::shared_ptr<PurchaseToken>& pending);
    static void EndRestore(AfterRestorePurchasesInfo record, const std::shared_ptr<RestoreToken>& pending);
    static IAPService* ServiceForQuery();

    static inline platform::Ref<IAPManager> s_instance;
    static inline std::shared_ptr<PurchaseToken> m_twPurchaseProduct;
    static inline std::shared_ptr<RestoreToken> m_twRestorePurchases;
};

}  // namespace Morvane::IAPSystem
