/*
 * Runs the life of the one facade: Awake claims the static instance pointer, Start launches
 * InitTimeline, and that routine ends by launching the endless reload loop. The wait tokens are
 * static and made on demand, so callers may wait before a facade exists. A token is finished
 * either by the event itself or by the next query that finds the event already past. The rest are
 * static lookups that reach the live facade through Require.
 */
#include "ads/core/AdsManager.h"

#include <algorithm>
#include <string>

#include "ads/core/AdsService.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/values/CompositeFormat.h"

namespace Morvane::AdsSystem {

namespace {

// One network started by the timeline, with what is needed once it answers.
struct StartedNetwork {
    platform::Ref<AdsService> network;
    std::string serviceId;
    std::shared_ptr<RxSystem::WaitToken<bool>> token;  // null when the start threw
};

}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Fields(platform::FieldVisitor& v) {
    v("listAdsService", listAdsService);
    v("adsCheckingInterval", adsCheckingInterval);
    v("banner", banner);
    v("interstitial", interstitial);
    v("rewarded", rewarded);
    v("appOpen", appOpen);
    v("native", native);
    v("mRec", mRec);
}

void AdsManager::Awake() {
    // A duplicate destroys its own object and leaves s_instance alone. Start and OnDestroy compare
    // against s_instance, so the duplicate neither starts the networks nor clears the first
    // facade's state.
    if (s_instance && s_instance != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    s_instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
    // Finishes a token handed out before the facade existed. If nobody has asked yet there is
    // nothing to do, as WaitHasInstance finishes a new token itself.
    if (wtWaitHasInstance && !wtWaitHasInstance->IsFinished()) wtWaitHasInstance->SetResult();
}

void AdsManager::Start() {
    if (s_instance == this) StartRoutine(InitTimeline());
}

void AdsManager::OnDestroy() {
    if (s_instance != this) return;
    s_instance = nullptr;
    // Dropping both tokens makes the next query create new ones instead of returning those used
    // with this facade.
    wtWaitHasInstance.reset();
    wtWaitInitialized.reset();
}

AdsManager& AdsManager::Require() {
    if (!s_instance) throw std::logic_error("AdsManager has no instance");
    return *s_instance;
}

float AdsManager::CurrentRealTime() {
    return platform::Time::realtimeSinceStartup();
}

AdsManagerEvents& AdsManager::Events() {
    // Built on the first call and kept for the rest of the process, so subscriptions outlast a
    // facade.
    static AdsManagerEvents events;
    return events;
}

bool AdsManager::IsShowingAnyFullScreenAds() {
    AdsManager& facade = Require();
    return facade.interstitial.IsShowing || facade.rewarded.IsShowing || facade.appOpen.IsShowing;
}

AdsService* AdsManager::GetAdsService(std::string_view serviceId) {
    // Entries whose network is gone lock to null and are skipped. With duplicate ids the earlier
    // entry wins.
    for (const auto& entry : ListAdsService())
        if (AdsService* service = entry.Lock(); service && service->serviceId == serviceId) return service;
    return nullptr;
}

std::shared_ptr<RxSystem::WaitToken<>> AdsManager::WaitHasInstance() {
    // The three checks depend on their order: make a token if there is none, replace a finished
    // one when no facade exists now, then finish it when one does. The returned token therefore
    // matches the current state.
    if (!wtWaitHasInstance) wtWaitHasInstance = RxSystem::WaitToken<>::Create();
    if (!s_instance && wtWaitHasInstance->IsFinished()) wtWaitHasInstance = RxSystem::WaitToken<>::Create();
    if (s_instance && !wtWaitHasInstance->IsFinished()) wtWaitHasInstance->SetResult();
    return wtWaitHasInstance;
}

void AdsManager::OnHasInstance(std::function<void()> callBack) {
    WaitHasInstance()->OnFinish([callBack = std::move(callBack)](RxSystem::WaitToken<>&) {
        // Calling an empty std::function throws, so an empty callback is accepted and ignored
        // here.
        if (callBack) callBack();
    });
}

std::shared_ptr<RxSystem::WaitToken<>> AdsManager::WaitInitialized() {
    if (!wtWaitInitialized) wtWaitInitialized = RxSystem::WaitToken<>::Create();
    if (!s_isInitialized && wtWaitInitialized->IsFinished())
        wtWaitInitialized = RxSystem::WaitToken<>::Create();
    if (s_isInitialized && !wtWaitInitialized->IsFinished()) wtWaitInitialized->SetResult();
    return wtWaitInitialized;
}

std::function<void()> AdsManager::OnInitialized(std::function<void()> callBack) {
    // Captured by copy, not moved as in OnHasInstance, because the same callback is also returned
    // to the caller.
    WaitInitialized()->OnFinish([callBack](RxSystem::WaitToken<>&) {
        if (callBack) callBack();
    });
    return callBack;
}

std::vector<SubAdsManager*> AdsManager::AllFormatManagers() {
    // The pointers refer to members of this facade, so they must not be kept beyond its life.
    return {&banner, &interstitial, &rewarded, &appOpen, &native, &mRec};
}

void AdsManager::LoadAllAdsNotReady() {
    for (SubAdsManager* manager : Require().AllFormatManagers()) manager->LoadAllPlacementNotReady();
}

void AdsManager::ResetForTests() {
    s_instance = nullptr;
    s_isInitialized = false;
    wtWaitHasInstance.reset();
    wtWaitInitialized.reset();
    Events().OnAdsPaid.ResetForTests();
}

platform::Routine AdsManager::InitTimeline() {
    // The back-links are set before the first wait, ahead of any network start.
    for (SubAdsManager* manager : AllFormatManagers()) manager->adsManager = this;
    for (int i = 0; i < 5; ++i) co_yield platform::WaitForFrameEnd{};

    // Every network starts before any is waited for, so their start-ups overlap.
    std::vector<StartedNetwork> started;
    for (std::size_t i = 0; i < listAdsService.size(); ++i) {
        AdsService* network = listAdsService[i].Lock();
        // A null entry is logged but stays in the list; the lookups skip it.
        if (!network) {
            platform::Log::Error("There is null ads service in the list");
            continue;
        }
        // The id is copied now so that the failure message can still name a network destroyed
        // during the wait.
        StartedNetwork entry{network, network->serviceId, nullptr};
        try {
            entry.token = network->Initialize();
        } catch (...) {
            platform::LogCurrentException();
        }
        // Also reached after a throw, with a null token, so the second loop removes that network
        // like one that answered false.
        started.push_back(std::move(entry));
    }

    // Waiting in list order costs about as much as the slowest start, not the sum: with starts of
    // 3 s and 5 s, the first wait takes 3 s and the second the remaining 2 s.
    for (std::size_t i = 0; i < started.size(); ++i) {
        if (started[i].token) {
            std::shared_ptr<platform::CustomWait> wait = started[i].token;
            co_yield wait;
        }
        // A start that threw, or a token canceled or faulted, is a failed start.
        const auto& token = started[i].token;
        const bool ready = token && token->HasResulted() && token->Result();
        if (ready) continue;
        // Looked up again by reference because positions shift: if the first two networks fail,
        // removing the first moves the second to index 0 while i is 1.
        auto it = std::find(listAdsService.begin(), listAdsService.end(), started[i].network);
        if (it != listAdsService.end()) listAdsService.erase(it);
        platform::Log::Error(platform::Format("AdsService {0} init failed -> remove", started[i].serviceId));
    }

    // Set before the token finishes, so a callback run by SetResult already sees IsInitialized as
    // true. This point is reached even when no network succeeded.
    s_isInitialized = true;
    if (wtWaitInitialized && !wtWaitInitialized->IsFinished()) wtWaitInitialized->SetResult();

    // The loop sleeps before its first load, so the initial load is made here: about 1 s after
    // initialization, then near 11 s with the default interval of 10.
    co_yield platform::WaitForRealSeconds{1};
    LoadAllAdsNotReady();
    StartRoutine(CheckAndLoadAllAdsNotReadyLoop());
}

platform::Routine AdsManager::CheckAndLoadAllAdsNotReadyLoop() {
    // Read once, so later changes to adsCheckingInterval do not affect a running loop. Values
    // below 1 are raised: 0.2 or 0 gives one pass per second rather than one nearly every frame.
    const float interval = adsCheckingInterval < 1 ? 1.0f : adsCheckingInterval;
    while (true) {
        co_yield platform::WaitForRealSeconds{interval};
        LoadAllAdsNotReady();
    }
}

}  // namespace Morvane::AdsSystem
