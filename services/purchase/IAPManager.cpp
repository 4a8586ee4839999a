/*
 * Runs purchase and restore requests against the store service whose id equals iapServiceId, using
 * static calls backed by one persistent instance. At start, a routine waits for the additional
 * initialisers and then for the service. An accepted request takes a static token slot and starts
 * a timeline routine, which initialises the service if needed, calls it and waits. The outcome
 * goes to the after-event, then to the token, and only then is the slot freed. Each way out of a
 * request has to free its slot, or later requests would stay refused.
 */
#include "services/purchase/IAPManager.h"

#include <exception>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/values/TextUtil.h"
#include "reactive/WaitTokenGuard.h"

namespace Morvane::IAPSystem {

using platform::Log;
using RxSystem::WaitToken;

namespace {

// Vietnamese for "In another process"; logged when a purchase or a restore is refused because a
// request is still running.
constexpr const char* kInAnotherProcess = "Đang trong tiến trình khác";
constexpr const char* kCannotFindService = "Cannot find iap service with id: ";
// A request cannot run its routine when the manager is missing or inactive.
constexpr const char* kManagerNotActive = "IAPManager is not active, the request ends as NotInitialized";
// A request whose routine was stopped (the manager deactivated or destroyed).
constexpr const char* kRequestStopped =
    "IAPManager was deactivated or destroyed while a request was pending: the ";

// Calls a service (or initializer) operation; an exception it throws is
// logged and gives nothing, as a failed store call would.
template <class F>
auto Guarded(F&& call) -> decltype(call()) {
    // Callers get the same null whether the operation threw or returned no token, so one null test
    // covers both. The call must return a type that nullptr converts to, such as a shared_ptr.
    try {
        return call();
    } catch (...) {
        platform::LogCurrentException();
    }
    return nullptr;
}

// A service that throws a standard exception here counts as not initialised, so the timelines go
// on to try Initialize.
bool ReportsInitialized(IAPService& service) {
    try {
        return service.IsInitialized();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
        return false;
    }
}

// The order matters: a null token (the call threw) and a token without a result (it faulted) are
// ruled out before Result is read.
bool Succeeded(const std::shared_ptr<WaitToken<bool>>& token) {
    return token && token->HasResulted() && token->Result();
}

// The fault a faulted (or, against the contract, canceled) service token hands on.
std::exception_ptr FaultOf(const RxSystem::WaitTokenBase& token) {
    if (std::exception_ptr e = token.Exception()) return e;
    // SetFault needs an exception to hand to the waiters, and a canceled token may hold none, so
    // one is made here.
    return std::make_exception_ptr(std::runtime_error("The store request was canceled"));
}

}  // namespace

void IAPManager::Fields(platform::FieldVisitor& v) {
    v("iapServiceId", iapServiceId);
    v("listIapService", listIapService);
    v("listAdditionInitializer", listAdditionInitializer);
}

// The first instance to wake stays the manager. A later one, for example from a reloaded scene,
// destroys its whole object and not just this component.
void IAPManager::Awake() {
    IAPManager* current = Instance();
    if (current && current != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    s_instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void IAPManager::Start() {
    if (Instance() != this) return;  // a duplicate on its way out
    StartRoutine(InitTimeline());
}

void IAPManager::OnDestroy() {
    // The test keeps a duplicate's destruction from clearing the registration of the manager that
    // stays.
    if (Instance() == this) s_instance.Reset();
}

IAPService* IAPManager::SelectedService() const {
    // Destroyed services lock to null and are skipped; when two live ones share an id, the first
    // in the list wins.
    for (const auto& ref : listIapService)
        if (IAPService* service = ref.Lock(); service && service->ServiceId() == iapServiceId) return service;
    return nullptr;
}

// True means that the startup routine has ended, not that the store works: a missing id, an
// unknown service and a failed initialisation lead to this status too.
bool IAPManager::IsInitialized() {
    IAPManager* manager = Instance();
    return manager && manager->initializationStatus == InitializationStatus::Initialized;
}

// ------------------------------------------------------------------ initialisation

platform::Routine IAPManager::InitTimeline() {
    // The service id is read only after these five frame ends and the initialisers' waits, so an
    // id switched during the five frames is the one that gets initialised.
    for (int i = 0; i < 5; ++i) co_yield platform::WaitForFrameEnd{};
    initializationStatus = InitializationStatus::Initializing;

    std::vector<std::shared_ptr<WaitToken<>>> tokens;
    // All initialisers are started here before the first is waited for, so they overlap: one of 2
    // seconds and one of 3 take about 3 together, not 5. One that throws or gives no token is left
    // out.
    for (const auto& ref : listAdditionInitializer) {
        AdditionalInitializer* initializer = ref.Lock();
        if (!initializer) continue;
        if (auto token = Guarded([initializer] { return initializer->Initialize(); }))
            tokens.push_back(token);
    }
    // Only the end of each token is awaited. Its outcome is not examined, so a failed initialiser
    // does not hold back the store service.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::shared_ptr<platform::CustomWait> wait = tokens[i];
        co_yield wait;
    }

    // Trimming makes an id of blanks count as empty.
    if (platform::Trim(iapServiceId).empty()) {
        Log::Error("Iap service id is empty");
        initializationStatus = InitializationStatus::Initialized;
        co_return;
    }
    IAPService* service = SelectedService();
    if (!service) {
        Log::Error(kCannotFindService + iapServiceId);
        initializationStatus = InitializationStatus::Initialized;
        co_return;
    }
    // The raw service pointer is not used after the wait below, during which the service could be
    // destroyed; only the token is read.
    std::shared_ptr<WaitToken<bool>> token = Guarded([service] { return service->Initialize(); });
    if (token) {
        std::shared_ptr<platform::CustomWait> wait = token;
        co_yield wait;
    }
    // Set on failure as well. A purchase or restore asks the service itself and calls Initialize
    // again when it is not ready.
    initializationStatus = InitializationStatus::Initialized;
    if (Succeeded(token))
        Log::Info("IAPManager init success!");
    else
        Log::Error("IAPService initialize failed -> will auto re-init in next time");
}

// Changes the id only once a live service with the new one is found, so a mistyped id leaves the
// current choice in place. Requests already running keep the service they started with.
void IAPManager::SwitchIapService(const std::string& id) {
    if (platform::Trim(id).empty()) {
        Log::Error("Cannot switch iap service because iapServiceId is empty");
        return;
    }
    IAPManager* manager = Instance();
    IAPService* found = nullptr;
    if (manager)
        for (const auto& ref : manager->listIapService)
            if (IAPService* service = ref.Lock(); service && service->ServiceId() == id) {
                found = service;
                break;
            }
    if (!found) {
        Log::Error("Cannot switch iap service because cannot find iapService with id: " + id);
        return;
    }
    // manager cannot be null here, because found is set only from its list.
    manager->iapServiceId = id;
    // While the status is still WaitToInitialization the startup routine has yet to read the id
    // and will initialise this service itself. Otherwise Initialize is called here, and its token
    // is not awaited.
    if (!found->IsInitialized() &&
        manager->initializationStatus != InitializationStatus::WaitToInitialization)
        Guarded([found] { return found->Initialize(); });
}

// ------------------------------------------------------------------ purchase

std::shared_ptr<IAPManager::PurchaseToken> IAPManager::PurchaseProduct(const std::string& productId,
                                                                       const std::string& where,
                                                                       const std::string& reason) {
    // With both texts empty the request carries nullopt and not an empty dictionary, so listeners
    // can tell that nothing was given.
    Parameters parameters = ParametersWhereReason::Create(where, reason);
    if (parameters.empty()) return PurchaseProduct(productId, std::nullopt);
    return PurchaseProduct(productId, std::move(parameters));
}

std::shared_ptr<IAPManager::PurchaseToken> IAPManager::PurchaseProduct(const std::string& productId,
                                                                       std::optional<Parameters> parameters) {
    // Emitted before the busy check, so a refused request also produces a before-event and an
    // after-event.
    onBeforePurchase.Emit(BeforePurchaseInfo(productId, parameters));
    AfterPurchaseInfo record(productId, parameters);
    // A refused request gets a finished token of its own and leaves the slot alone; the running
    // request still owns it.
    if (IsInAnotherProcess()) {
        Log::Error(std::string(kInAnotherProcess) + "!");
        record.error = IAPError::InAnotherProcess;
        record.errorMessage = IAPErrorName(record.error);
        onAfterPurchase.Emit(record);
        return PurchaseToken::CreateHasResulted(std::move(record));
    }
    auto pending = PurchaseToken::Create();
    // The slot is taken before the manager is checked, so the early failure below can end through
    // EndPurchase like the others.
    m_twPurchaseProduct = pending;
    IAPManager* manager = Instance();
    if (!manager || !manager->isActiveAndEnabled()) {
        // No routine can run, so the request ends here and frees the slot.
        Log::Error(kManagerNotActive);
        record.error = IAPError::NotInitialized;
        record.errorMessage = IAPErrorName(record.error);
        EndPurchase(std::move(record), pending);
        return pending;
    }
    // The service and its id are fixed at this moment; SwitchIapService affects later requests
    // only.
    manager->StartRoutine(
        PurchaseTimeline(manager->SelectedService(), manager->iapServiceId, std::move(record), pending));
    return pending;
}

// The event is emitted before the record is moved into the token, so listeners hear the outcome
// ahead of the token's callbacks. The slot is compared before it is cleared, so that a slot which
// no longer holds this request is left as it is.
void IAPManager::EndPurchase(AfterPurchaseInfo record, const std::shared_ptr<PurchaseToken>& pending) {
    onAfterPurchase.Emit(record);
    pending->SetResult(std::move(record));
    // Cleared only after the token's callbacks ran: a request they make is refused.
    if (m_twPurchaseProduct == pending) m_twPurchaseProduct.reset();
}

// Takes everything by value or as a weak Ref, because the routine outlives the call that starts
// it. The guard refers to record by reference, which holds since the parameters in the routine's
// frame are destroyed after the guard.
platform::Routine IAPManager::PurchaseTimeline(platform::Ref<IAPService> service, std::string serviceId,
                                               AfterPurchaseInfo record,
                                               std::shared_ptr<PurchaseToken> pending) {
    // Deactivating or destroying the manager stops this routine: the request
    // still ends, as failed, and frees the slot.
    RxSystem::WaitTokenGuard guard(pending, [&record, pending](PurchaseToken&) {
        Log::Error(std::string(kRequestStopped) + "purchase of " + record.productId + " ends as Unknown");
        record.error = IAPError::Unknown;
        record.errorMessage = IAPErrorName(record.error);
        EndPurchase(std::move(record), pending);
    });
    IAPService* s = service.Lock();
    bool ready = s != nullptr;
    if (!s) {
        Log::Error(kCannotFindService + serviceId);
    } else if (!ReportsInitialized(*s)) {
        // Makes up for a startup initialisation that failed or has not happened yet, so a purchase
        // can succeed after an earlier failure.
        std::shared_ptr<WaitToken<bool>> init = Guarded([s] { return s->Initialize(); });
        if (init) {
            std::shared_ptr<platform::CustomWait> wait = init;
            co_yield wait;
        }
        // The service may have been destroyed during the wait, so the pointer is fetched anew
        // before it is used again.
        s = service.Lock();
        ready = s && Succeeded(init);
    }
    // No service, a failed initialisation and a service lost during the wait all end as
    // NotInitialized, before the store is asked.
    if (!ready) {
        record.error = IAPError::NotInitialized;
        record.errorMessage = IAPErrorName(record.error);
        EndPurchase(std::move(record), pending);
        co_return;
    }

    // Copies in the routine's frame, so the arguments given to the service stay valid and
    // unchanged throughout the wait below.
    const std::string productId = record.productId;
    const std::optional<Parameters> parameters = record.parameters;
    std::shared_ptr<PurchaseToken> request =
        Guarded([s, &productId, &parameters] { return s->PurchaseProduct(productId, parameters); });
    if (request) {
        std::shared_ptr<platform::CustomWait> wait = request;
        co_yield wait;
    }
    // Covers a call that threw or gave no token, and a token that ended without a result.
    // Listeners get a record with Unknown, while those who wait on the token get a fault instead
    // of a result.
    if (!request || !request->HasResulted()) {
        record.error = IAPError::Unknown;
        record.errorMessage = IAPErrorName(record.error);
        onAfterPurchase.Emit(record);
        pending->SetFault(request ? FaultOf(*request)
                                  : std::make_exception_ptr(std::runtime_error("The store request failed")));
    } else {
        // The service's own record replaces the one built here, so listeners see its receipt,
        // error and other fields as the service set them.
        AfterPurchaseInfo result = request->Result();
        onAfterPurchase.Emit(result);
        pending->SetResult(std::move(result));
    }
    // Freed last, as in EndPurchase, so the callbacks above still find the slot taken.
    if (m_twPurchaseProduct == pending) m_twPurchaseProduct.reset();
}

// ------------------------------------------------------------------ restore

std::shared_ptr<IAPManager::RestoreToken> IAPManager::RestorePurchases(std::optional<Parameters> parameters) {
    // Follows the steps of PurchaseProduct with its own events and slot: before-event, busy check,
    // slot, manager check, routine.
    onBeforeRestorePurchases.Emit(BeforeRestorePurchasesInfo(parameters));
    AfterRestorePurchasesInfo record(parameters);
    if (IsInAnotherProcess()) {
        Log::Info(kInAnotherProcess);
        record.success = false;
        record.error = IAPError::InAnotherProcess;
        record.errorMessage = IAPErrorName(record.error);
        onAfterRestorePurchases.Emit(record);
        return RestoreToken::CreateHasResulted(std::move(record));
    }
    auto pending = RestoreToken::Create();
    m_twRestorePurchases = pending;
    IAPManager* manager = Instance();
    if (!manager || !manager->isActiveAndEnabled()) {
        Log::Error(kManagerNotActive);
        record.error = IAPError::NotInitialized;
        record.errorMessage = IAPErrorName(record.error);
        EndRestore(std::move(record), pending);
        return pending;
    }
    manager->StartRoutine(
        RestoreTimeline(manager->SelectedService(), manager->iapServiceId, std::move(record), pending));
    return pending;
}

// Keeps the order of EndPurchase: event, token, slot.
void IAPManager::EndRestore(AfterRestorePurchasesInfo record, const std::shared_ptr<RestoreToken>& pending) {
    onAfterRestorePurchases.Emit(record);
    pending->SetResult(std::move(record));
    if (m_twRestorePurchases == pending) m_twRestorePurchases.reset();
}

// Works like PurchaseTimeline, except that a store request which faults ends as a result with
// error Unknown, so waiters do not get an exception from it.
platform::Routine IAPManager::RestoreTimeline(platform::Ref<IAPService> service, std::string serviceId,
                                              AfterRestorePurchasesInfo record,
                                              std::shared_ptr<RestoreToken> pending) {
    RxSystem::WaitTokenGuard guard(pending, [&record, pending](RestoreToken&) {
        Log::Error(std::string(kRequestStopped) + "restore ends as Unknown");
        record.success = false;
        record.error = IAPError::Unknown;
        record.errorMessage = IAPErrorName(record.error);
        EndRestore(std::move(record), pending);
    });
    IAPService* s = service.Lock();
    // Holds unless the store was actually asked; it is changed to Unknown further down.
    IAPError outcome = IAPError::NotInitialized;
    std::shared_ptr<RestoreToken> request;
    const std::optional<Parameters> parameters = record.parameters;
    if (!s) {
        Log::Error(kCannotFindService + serviceId);
    } else if (ReportsInitialized(*s)) {
        request = Guarded([s, &parameters] { return s->RestorePurchases(parameters); });
    } else {
        std::shared_ptr<WaitToken<bool>> init = Guarded([s] { return s->Initialize(); });
        if (init) {
            std::shared_ptr<platform::CustomWait> wait = init;
            co_yield wait;
        }
        // Locked again after the wait; a service that is gone or failed to initialise leaves
        // request null.
        s = service.Lock();
        if (s && Succeeded(init))
            request = Guarded([s, &parameters] { return s->RestorePurchases(parameters); });
    }
    // Three ways on from here: a result is passed through as it is, a request that ended without
    // one becomes Unknown, and with no request the service's state decides. A ready service means
    // that its call gave nothing, hence Unknown; a missing or unready one stays NotInitialized.
    if (request) {
        std::shared_ptr<platform::CustomWait> wait = request;
        co_yield wait;
        if (request->HasResulted()) {
            EndRestore(request->Result(), pending);
            co_return;
        }
        outcome = IAPError::Unknown;
    } else if (s && ReportsInitialized(*s)) {
        outcome = IAPError::Unknown;  // the service threw at the call
    }
    record.success = false;
    record.error = outcome;
    record.errorMessage = IAPErrorName(outcome);
    EndRestore(std::move(record), pending);
}

// ------------------------------------------------------------------ queries

IAPService* IAPManager::ServiceForQuery() {
    // Shared by the queries below. It neither waits for nor starts an initialisation; it only
    // finds the service or logs the id that has no match.
    IAPManager* manager = Instance();
    IAPService* service = manager ? manager->SelectedService() : nullptr;
    if (!service)
        Log::Error(std::string(kCannotFindService) + (manager ? manager->iapServiceId : std::string()));
    return service;
}

float IAPManager::GetPrice(const std::string& productId) {
    IAPService* service = ServiceForQuery();
    // Without a service the answer is -1, which cannot be taken for a price of 0; the text queries
    // below answer with an empty string.
    return service ? service->GetPrice(productId) : -1;
}

std::string IAPManager::GetPriceText(const std::string& productId, bool thousandsSeparator,
                                     bool reverseCurrencyUnit) {
    IAPService* service = ServiceForQuery();
    return service ? service->GetPriceText(productId, thousandsSeparator, reverseCurrencyUnit)
                   : std::string();
}

std::string IAPManager::GetCurrencyUnit() {
    IAPService* service = ServiceForQuery();
    return service ? service->GetCurrencyUnit() : std::string();
}

std::string IAPManager::GetIsoCurrencyCode(const std::string& productId) {
    IAPService* service = ServiceForQuery();
    return service ? service->GetIsoCurrencyCode(productId) : std::string();
}

std::string IAPManager::GetProductSlug(const std::string& productId) {
    IAPService* service = ServiceForQuery();
    return service ? service->GetProductSlug(productId) : std::string();
}

std::string IAPManager::GetProductCategory(const std::string& productId) {
    IAPService* service = ServiceForQuery();
    return service ? service->GetProductCategory(productId) : std::string();
}

void IAPManager::ResetForTests() {
    // The instance, the slots and the events are static and would carry over from one test to the
    // next. Pending tokens are let go here without being given a result.
    s_instance.Reset();
    m_twPurchaseProduct.reset();
    m_twRestorePurchases.reset();
    onBeforePurchase.ResetForTests();
    onAfterPurchase.ResetForTests();
    onBeforeRestorePurchases.ResetForTests();
    onAfterRestorePurchases.ResetForTests();
    onProcessPurchasePassive.ResetForTests();
}

}  // namespace Morvane::IAPSystem
