/*
 * Drives the boot as one routine, Timeline, which creates its child routines one after another and
 * waits for each to finish. Start launches it, and the fake progress routine runs beside it from
 * the end of the consent step until the saved data is prepared. A missing window, ads service or
 * scene transitioner is logged and passed over, so control still reaches LoadGameScene. Steps name
 * themselves through SetStep before they wait, and ClearStep withdraws the name when the load is
 * requested or the component is destroyed.
 */
#include "game/boot/BootGame.h"

#include <memory>

#include "ads/mediation/MediationAdsService.h"
#include "framework/framerate/FrameRateOptimizer.h"
#include "framework/scene/SceneTransitioner.h"
#include "framework/ui/progress/Progressor.h"
#include "framework/ui/window/Window.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/analytics/AnalyticsSetUserProperty.h"
#include "game/config/GameConfigLibrary.h"
#include "game/data/OpenGameDI.h"
#include "game/money/MoneyDI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/WaitingOn.h"
#include "platform/sdk/attribution/AttributionSdk.h"
#include "platform/values/TextUtil.h"
#include "savegame/tree/SaveGame.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/backend/BackendManager.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/social/SocialManager.h"

using platform::Log;

namespace {

// Runs one part of the last step; a throw is logged and the boot goes on.
template <class Part>
void Guarded(const BootGame* boot, Part part) {
    // Catches throws of every type, so none can unwind Timeline before it reaches LoadGameScene.
    try {
        part();
    } catch (...) {
        platform::LogCurrentException(boot);
    }
}

// Holds the routine until `token` has finished, however it finishes.
std::shared_ptr<platform::CustomWait> WaitFor(std::shared_ptr<platform::CustomWait> token) {
    // Hands the same token back; the waiting itself happens where the caller yields it.
    return token;
}

}  // namespace

// Lists the engine data only; the progress handle and the current step are run-time state and stay
// out.
void BootGame::Fields(platform::FieldVisitor& v) {
    v("sceneTransitioner", sceneTransitioner);
    v("mediationAdsService", mediationAdsService);
    v("listGameObjectEnableAfterAskATT", listGameObjectEnableAfterAskATT);
    v("iapManager", iapManager);
    v("attributionCustomHost", attributionCustomHost);
}

void BootGame::Awake() {
    // Every number and date text of this program is formatted and parsed in
    // the invariant culture (platform/values), and the process never leaves
    // the "C" locale, so the main thread has no culture left to set here.
}

void BootGame::Start() {
    StartRoutine(Timeline());
}

void BootGame::OnDestroy() {
    ClearStep();
}

platform::Routine BootGame::Timeline() {
    platform::Routine init = Init();
    co_yield std::move(init);
    platform::Routine showUI = ShowUI();
    co_yield std::move(showUI);
    platform::Routine askATT = AskATT();
    co_yield std::move(askATT);
    // Not awaited: the bar keeps moving while Timeline waits on the activation and SDK steps.
    RunProgressFake();
    platform::Routine activate = ActiveListObjectAfterAskATT();
    co_yield std::move(activate);
    platform::Routine sdk = InitAndWaitSdk();
    co_yield std::move(sdk);

    SetStep("the game's saved data and the game scene's load");
    // The order matters: the login comes before the purchase object wakes and before the app open
    // is reported.
    Guarded(this, [this] { InitUserData(); });
    Guarded(this, [this] { EnableIAPManager(); });
    Guarded(this, [this] { SomeAnalytics(); });
    StopProgressFake();
    LoadGameScene();
}

platform::Routine BootGame::Init() {
    SetStep("Init (five frames)");
    for (int i = 0; i < 5; ++i) co_yield nullptr;
    Morvane::Utilities::FrameRateOptimizer::Optimize();
}

platform::Routine BootGame::ShowUI() {
    SetStep("ShowUI (the loading window opening)");
    auto* transitioner = sceneTransitioner.Lock();
    Morvane::WindowSystem::Window* window = transitioner ? transitioner->Window() : nullptr;
    if (!window) {
        Log::Error("BootGame: no loading window to show");
        co_return;
    }
    window->Open();
    // Locked anew each frame, because the window can be destroyed while it opens and a raw pointer
    // kept across the yield would dangle. A lost window ends the wait just as an opened one does.
    const platform::Ref<Morvane::WindowSystem::Window> opening(window);
    while (true) {
        Morvane::WindowSystem::Window* w = opening.Lock();
        if (!w || w->IsOpened()) break;
        co_yield nullptr;
    }
}

platform::Routine BootGame::AskATT() {
    // Set before the ads service is asked to initialize; a blank host makes no call at all.
    if (!platform::IsNullOrWhiteSpace(attributionCustomHost))
        platform::sdk::AttributionSdk::Instance().SetHost("", attributionCustomHost);
    SetStep("AskATT (MediationAdsService initialization and consent)");
    Morvane::AdsSystem::MediationAdsService* service = mediationAdsService.Lock();
    if (!service) {
        Log::Error("BootGame: no mediation ads service to start");
        co_return;
    }
    // When the ads facade started the SDK first, this call gets its token and
    // the callback is dropped: the tracking switch is then never set.
    std::shared_ptr<platform::CustomWait> initialized =
        WaitFor(service->InitializeFromExternal([](const platform::sdk::SdkConfiguration&) {
            Morvane::SocialSystem::SocialManager::SetNecessariesForAdsTracking(true);
        }));
    // Waits on the token, not on the callback, so the step also ends when the callback was
    // dropped.
    co_yield initialized;
}

platform::Routine BootGame::ActiveListObjectAfterAskATT() {
    SetStep("ActiveListObjectAfterAskATT (1 s)");
    co_yield platform::WaitForRealSeconds{1};
    for (const platform::Ref<platform::SceneObject>& entry : listGameObjectEnableAfterAskATT)
        if (platform::SceneObject* object = entry.Lock()) object->SetActive(true);
    co_yield platform::WaitForFrameEnd{};
}

platform::Routine BootGame::InitAndWaitSdk() {
    using Morvane::AnalyticsSystem::AnalyticsManager;
    using Morvane::BackendSystem::BackendManager;
    using Morvane::RemoteConfigSystem::RemoteConfigManager;
    SetStep("InitAndWaitSdk (BackendManager initialization)");
    std::shared_ptr<platform::CustomWait> backend = WaitFor(BackendManager::Instance()->wtInit);
    co_yield backend;

    SetStep("InitAndWaitSdk (AnalyticsManager initialization)");
    // Without an analytics manager the boot logs the error and goes straight on to the remote
    // configuration.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        std::shared_ptr<platform::CustomWait> analyticsInit = WaitFor(analytics->wtInit);
        co_yield analyticsInit;
    } else {
        Log::Error("AnalyticsManager Instance not exist");
    }

    SetStep("InitAndWaitSdk (RemoteConfigManager fetch, at most 3 s)");
    std::shared_ptr<platform::CustomWait> fetched = WaitFor(RemoteConfigManager::GetWaitTokenFetchConfig(3));
    co_yield fetched;
    Log::Info("GameConfigId: " + GameConfigLibrary::gameConfigId());
}

// Guarded isolates whole parts, not single calls: if the login throws, the open is not counted and
// the coin default is not set on this boot.
void BootGame::InitUserData() {
    Morvane::SaveGameSystem::SaveGame::Login();
    DataSystem::OpenGameDI::IncreaseNumberOfTimeOpenGame();
    DataSystem::Money::MoneyDI::Coin().SetDefaultAmount(platform::Decimal(200));
}

void BootGame::EnableIAPManager() {
    if (platform::SceneObject* object = iapManager.Lock()) object->SetActive(true);
}

void BootGame::SomeAnalytics() {
    // User properties go first, so they are set by the time the open event is logged.
    AnalyticsSetUserProperty::SetAll();
    AnalyticsLogEventLibrary::OpenApp();
}

void BootGame::RunProgressFake() {
    // Ends a run still in progress, so two routines never write to the bar together.
    StopProgressFake();
    progressorRunningFakeCr = StartRoutine(ProgressFake());
}

void BootGame::StopProgressFake() {
    if (!progressorRunningFakeCr.IsValid()) return;
    StopRoutine(progressorRunningFakeCr);
    progressorRunningFakeCr = {};
}

// Progress is elapsed unscaled time over the full duration: after 3.5 s the bar gets 3.5 / 7 =
// 0.5. The loop ends once t reaches 7 without writing 1. While the transitioner or its bar is
// missing, only the write is skipped and time still counts.
platform::Routine BootGame::ProgressFake() {
    float t = 0;
    while (t < fakeProgressSeconds) {
        auto* transitioner = sceneTransitioner.Lock();
        if (auto* bar = transitioner ? transitioner->Progressor() : nullptr)
            bar->SetProgress(t / fakeProgressSeconds);
        co_yield platform::WaitForFrameEnd{};
        t += platform::Time::unscaledDeltaTime();
    }
    // A run that ends by itself drops its own handle, so a later StopProgressFake has nothing to
    // stop.
    progressorRunningFakeCr = {};
}

void BootGame::LoadGameScene() {
    ClearStep();
    if (auto* transitioner = sceneTransitioner.Lock()) {
        transitioner->LoadSceneAsync(gameSceneName);
        return;
    }
    // Falls back to the engine's own load, so a missing transitioner does not strand the boot.
    Log::Error("BootGame: no scene transitioner; loading the game scene without it");
    platform::Engine::Require().LoadSceneAsync(gameSceneName);
}

void BootGame::SetStep(const std::string& step) {
    // Keeps the exact published text, which ClearStep needs to withdraw it.
    m_currentStep = "BootGame: " + step;
    platform::WaitingOn::Set(m_currentStep);
}

void BootGame::ClearStep() {
    // Empty after LoadGameScene has run, so the later call from OnDestroy does nothing.
    if (m_currentStep.empty()) return;
    platform::WaitingOn::ClearIf(m_currentStep);
    m_currentStep.clear();
}

namespace Game {
void RegisterBootTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("game_boot")) return;
    registry.Register<BootGame>("BootGame");
}
}  // namespace Game
