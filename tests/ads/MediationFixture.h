#pragma once
// An engine on the project's own engine data, with the framework UI, the
// toasts and the ads types registered, the dispatcher running, a fresh save
// database, the simulated SDKs reset and the log captured. Helpers build the
// mediation network (with keyed placements) and the ads facade in code; they
// are compiled once, in MediationFixture.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsModule.h"
#include "ads/autoshow/AutoShowMRecAds.h"
#include "ads/core/AdsManager.h"
#include "ads/mediation/MediationAdsService.h"
#include "ads/policy/AdsDI.h"
#include "framework/scene/SceneTransitionerEvents.h"
#include "framework/toast/ToastModule.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/view/ViewAnim.h"
#include "framework/ui/view/ViewManager.h"
#include "framework/ui/window/Window.h"
#include "framework/ui/window/WindowManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/RenderTypes.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/mediation/SimulatedMediationSdk.h"
#include "platform/ui/UiTypes.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempAssets.h"

namespace mediationtest {

using namespace Morvane::AdsSystem;
using Morvane::RxSystem::MorvaneRx;
using Morvane::RxSystem::WaitToken;
using platform::sdk::SimulatedMediationSdk;
// The simulated SDK's scripts and records that the tests write.
using platform::sdk::AdInfo;
using platform::sdk::AdLoadOutcome;
using platform::sdk::AdLoadScript;
using platform::sdk::AdShowOutcome;
using platform::sdk::AdShowScript;
using platform::sdk::AdViewPosition;
using platform::sdk::CallScript;
using platform::sdk::ConsentDialogState;
using platform::sdk::Delivery;
using platform::sdk::Outcome;
using platform::sdk::SdkConfiguration;

class MediationFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;
    static void ResetStatics();

    static SimulatedMediationSdk& Sdk() { return SimulatedMediationSdk::Get(); }

    // The mediation network with one keyed placement per format ("<format>-unit").
    MediationAdsService* AddMediation(const std::string& id = "mediation");
    // The mediation network under a facade, run until the facade has
    // initialized, with no consent step and loads that wait until the test
    // reports or scripts them. The caller asserts AdsManager::IsInitialized().
    MediationAdsService* StartMediationWithLoadsByHand();
    // A facade over the networks, started in the next frame.
    AdsManager* AddFacade(const std::vector<AdsService*>& networks, float interval = 1000);
    // Frames until the condition holds, at most `limit` seconds of virtual time.
    template <class F>
    bool RunUntil(F condition, float limit = 30) {
        const float end = Now() + limit;
        while (!condition() && Now() < end) engine->RunFrame();
        return condition();
    }
    static float Now() { return platform::Time::realtimeSinceStartup(); }
    // The consent popup as engine data makes it (null before it exists).
    static Morvane::ViewAnimSystem::ViewAnim* ConsentView() {
        return Morvane::ViewAnimSystem::ViewManager::IsHasViewInstance("popup gdrp")
                   ? Morvane::ViewAnimSystem::ViewManager::GetView("popup gdrp")
                   : nullptr;
    }

    testsupport::TempFolder data;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    AdsManager* facade = nullptr;
};

}  // namespace mediationtest
