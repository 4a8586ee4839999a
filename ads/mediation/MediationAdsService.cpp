/*
 * Connects the mediation SDK to the ads system: it starts the SDK, passes on the user's consent
 * and turns paid events into AdsManager events. InitializeFromExternal creates two tokens,
 * subscribes to the SDK and starts it; the SDK's answer is moved to the main thread, where
 * ConsentStep settles consent, runs the callback and finishes both tokens. Paid events take
 * another path, through handlers that share a PaidLife record with the component. Both paths are
 * built to end properly when the component is destroyed first.
 */
#include "ads/mediation/MediationAdsService.h"

#include <mutex>

#include "ads/consent/GdrpDI.h"
#include "ads/consent/PopupGDRPManager.h"
#include "ads/core/AdsManager.h"
#include "ads/mediation/MediationPaidDataGenerator.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::AdsSystem {

using platform::sdk::AdInfo;
using platform::sdk::AdUnitEvent;
using platform::sdk::ConsentDialogState;
using platform::sdk::MediationSdk;
using RxSystem::MorvaneRx;
using RxSystem::WaitToken;

// Shared by the component and the paid handlers, which may run on different threads; the mutex
// guards all the fields below it.
struct MediationAdsService::PaidLife {
    std::mutex mutex;
    bool alive = true;  // false once the component is destroyed
    // The SDK the handlers are on: held weakly, as another may be installed
    // and this one released; its events go with it, and the handlers too.
    std::weak_ptr<MediationSdk> sdk;
    // The seven events of that SDK and the handler on each; empty when not registered.
    std::vector<std::pair<AdUnitEvent*, AdUnitEvent::Id>> handlers;
};

namespace {

// The slot takes ownership and the caller gets a pointer of the concrete type, which holds as long
// as the slot keeps this object.
template <class Service, class Slot>
Service* Install(Slot& slot) {
    auto service = std::make_unique<Service>();
    Service* raw = service.get();
    slot = std::move(service);
    return raw;
}

}  // namespace

// The five services exist from construction on, which is why Fields and AdUnitIds use them without
// null checks.
MediationAdsService::MediationAdsService()
    : banner(Install<MediationBannerAdsService>(m_banner)),
      interstitial(Install<MediationInterstitialAdsService>(m_interstitial)),
      rewarded(Install<MediationRewardedAdsService>(m_rewarded)),
      appOpen(Install<MediationAppOpenAdsService>(m_appOpen)),
      mRec(Install<MediationMRecAdsService>(m_mRec)),
      m_paid(std::make_shared<PaidLife>()) {}

// Covers a component destroyed without OnDestroy having run; lowering the flag a second time
// changes nothing.
MediationAdsService::~MediationAdsService() {
    MarkGone();
}

void MediationAdsService::Fields(platform::FieldVisitor& v) {
    AdsService::Fields(v);
    v("sdkKey", sdkKey);
    v("banner", *banner);
    v("interstitial", *interstitial);
    v("rewarded", *rewarded);
    v("appOpen", *appOpen);
    v("mRec", *mRec);
}

void MediationAdsService::OnDestroy() {
    MarkGone();
}

// Only the flag is lowered here. The handlers stay on the SDK until the next paid event sees the
// flag and removes them.
void MediationAdsService::MarkGone() {
    std::lock_guard lock(m_paid->mutex);
    m_paid->alive = false;
}

// Keys keep the order of the lists and are not filtered: a key listed twice appears twice, and an
// empty list adds nothing.
std::vector<std::string> MediationAdsService::AdUnitIds() {
    std::vector<std::string> ids;
    for (const AdsPlacement& p : banner->ListPlacement()) ids.push_back(p.key);
    for (const AdsPlacement& p : interstitial->ListPlacement()) ids.push_back(p.key);
    for (const AdsPlacement& p : rewarded->ListPlacement()) ids.push_back(p.key);
    return ids;
}

auto MediationAdsService::InitializeFromExternal(InitializedCallback callBackWhenInitialized)
    -> ConfigurationToken {
    // Initialization starts once. A later call gets the same token, finished or not, and its
    // callback is not run, so the token is what tells that caller of the end.
    if (initializeExternalWt) {
        platform::Log::Info("Đã hoặc đang init rồi");
        return initializeExternalWt;
    }
    // Both tokens are made before the SDK is touched, because the handler below captures them by
    // value and ExecuteInitialize returns the second one.
    initializeExternalWt = WaitToken<Configuration>::Create();
    initializeWt = WaitToken<bool>::Create();

    MediationSdk& sdk = MediationSdk::Instance();
    // The SDK may report from any thread: the consent step opens a view and
    // starts a step routine, so it is handed to the main thread first. Both
    // callers wait on the tokens, so they finish even when this component is
    // gone by then: the consent step needs nothing of it.
    const platform::Ref<MediationAdsService> self(this);
    // Subscribed before InitializeSdk, so an answer given during that call is not missed.
    sdk.Events().onSdkInitializedEvent.Add([self, callBackWhenInitialized, externalWt = initializeExternalWt,
                                            initWt = initializeWt](const Configuration& configuration) {
        MorvaneRx::RunAction([self, callBackWhenInitialized, configuration, externalWt, initWt] {
            // Locked here, on the main thread, and not in the SDK's handler, since the component
            // may go away between the two.
            if (MediationAdsService* service = self.Lock()) {
                service->OnSdkInitializedEvent(configuration, callBackWhenInitialized);
                return;
            }
            platform::Log::Info("MediationAdsService is gone; the consent step runs without it");
            MorvaneRx::RunCoroutine(ConsentStep(configuration, callBackWhenInitialized, externalWt, initWt));
        });
    });
    // Registered before the SDK starts, so the first paid event already finds its handlers.
    RegisterSdkPaidEvent();
    const std::vector<std::string> ids = AdUnitIds();
    // The key and the placement lists are read at this moment; changes made to them afterwards do
    // not reach the SDK.
    sdk.SetSdkKey(sdkKey);
    sdk.InitializeSdk(ids);
    return initializeExternalWt;
}

std::shared_ptr<WaitToken<bool>> MediationAdsService::ExecuteInitialize() {
    // Whichever entry point comes first starts the SDK. If InitializeFromExternal already ran, its
    // second token is returned and nothing is started again.
    if (!initializeWt) InitializeFromExternal(nullptr);
    return initializeWt;
}

void MediationAdsService::OnSdkInitializedEvent(Configuration sdkConfiguration,
                                                InitializedCallback callBackWhenInitialized) {
    MorvaneRx::RunCoroutine(ConsentStep(sdkConfiguration, std::move(callBackWhenInitialized),
                                        initializeExternalWt, initializeWt));
}

// Static and with parameters by value: the routine's frame holds its own copies across the wait
// for the popup, so it can finish both tokens without the component.
platform::Routine MediationAdsService::ConsentStep(Configuration configuration, InitializedCallback callback,
                                                   ConfigurationToken externalWt,
                                                   std::shared_ptr<WaitToken<bool>> initWt) {
    platform::Log::Info(platform::sdk::ToString(configuration.consentDialogState));
    if (configuration.consentDialogState != ConsentDialogState::DoesNotApply) {
        const GdrpStatus saved = GdrpDI::GetGdrpStatus();
        // The user is asked only when no answer is saved. Otherwise the saved one is passed to the
        // SDK again at each initialization: Authorized gives true, anything else gives false.
        if (saved == GdrpStatus::NotDetermined) {
            std::shared_ptr<WaitToken<bool>> answer = PopupGDRPManager::OpenStatic();
            if (answer) {
                std::shared_ptr<platform::CustomWait> wait = answer;
                co_yield wait;
                // A popup that ends without a result counts as a refusal. It is saved as Denied,
                // so the popup does not open again while that status stays saved.
                const bool accepted = answer->HasResulted() && answer->Result();
                MediationSdk::Instance().SetHasUserConsent(accepted);
                GdrpDI::SetGdrpStatus(accepted ? GdrpStatus::Authorized : GdrpStatus::Denied);
            } else {
                // Without its popup the choice cannot be asked; the ads go on without one.
                platform::Log::Error("The consent popup cannot open: the user's consent is not passed");
            }
        } else {
            MediationSdk::Instance().SetHasUserConsent(saved == GdrpStatus::Authorized);
        }
    }
    if (callback) {
        // The callback is foreign code; if its exception escaped, the tokens below would stay
        // unfinished and their waiters would hang.
        try {
            callback(configuration);
        } catch (...) {
            platform::LogCurrentException();
        }
    }
    // The callback has returned by now, so whoever waits on either token runs after it; the
    // external token finishes before the internal one.
    externalWt->SetResult(configuration);
    initWt->SetResult(true);
}

void MediationAdsService::RegisterSdkPaidEvent() {
    const std::shared_ptr<MediationSdk> sdk = MediationSdk::Shared();
    platform::sdk::MediationSdkEvents& events = sdk->Events();
    // Held until all handlers are recorded: an event arriving on another thread meanwhile waits
    // for the lock in OnAdRevenuePaidEvent, and a removal it triggers then sees the complete list.
    std::lock_guard lock(m_paid->mutex);
    // A second registration would report each payment twice, so it does nothing until UnRegister
    // has emptied the list.
    if (!m_paid->handlers.empty()) return;
    m_paid->sdk = sdk;
    // The handlers keep the record alive: it outlives the component, so the
    // first event after the component is gone still finds the handlers to remove.
    const std::shared_ptr<PaidLife> life = m_paid;
    for (AdUnitEvent* event : {&events.banner.onAdRevenuePaidEvent, &events.interstitial.onAdRevenuePaidEvent,
                               &events.rewarded.onAdRevenuePaidEvent, &events.appOpen.onAdRevenuePaidEvent,
                               &events.mRec.onAdRevenuePaidEvent, &events.crossPromoRevenuePaidEvent,
                               &events.rewardedInterstitialRevenuePaidEvent}) {
        const AdUnitEvent::Id id = event->Add([life](const std::string& adUnitId, const AdInfo& adInfo) {
            OnAdRevenuePaidEvent(life, adUnitId, adInfo);
        });
        m_paid->handlers.emplace_back(event, id);
    }
}

void MediationAdsService::UnRegisterSdkPaidEvent() {
    UnRegister(*m_paid);
}

// The list is swapped out under the lock, so of two threads arriving together one gets the ids and
// the other an empty list, and no id is removed twice. Removal itself runs after the lock is
// released. The local shared pointer keeps the SDK, and with it the event pointers, valid through
// the loop.
void MediationAdsService::UnRegister(PaidLife& life) {
    std::vector<std::pair<AdUnitEvent*, AdUnitEvent::Id>> handlers;
    std::shared_ptr<MediationSdk> sdk;
    {
        std::lock_guard lock(life.mutex);
        handlers.swap(life.handlers);
        sdk = life.sdk.lock();
        life.sdk.reset();
    }
    if (!sdk) return;  // gone with its events
    for (auto& [event, id] : handlers) event->Remove(id);
}

void MediationAdsService::OnAdRevenuePaidEvent(const std::shared_ptr<PaidLife>& life,
                                               const std::string& adUnitId, const AdInfo& adInfo) {
    (void)adUnitId;
    bool alive;
    {
        // The flag is copied and the lock released before going on, because UnRegister locks the
        // same mutex, which is not recursive; calling it from inside this block would deadlock.
        std::lock_guard lock(life->mutex);
        alive = life->alive;
    }
    if (!alive) {
        // One late event clears them all: if a banner payment arrives first after the component is
        // gone, the handlers on the other formats are removed along with its own.
        UnRegister(*life);
        return;
    }
    // Reached on whatever thread the SDK used. Events() is static and the record is shared, so the
    // component itself is not touched even if it is destroyed right after the check.
    AdsManager::Events().OnAdsPaid.Emit(MediationPaidDataGenerator::Generator(adInfo));
}

}  // namespace Morvane::AdsSystem
