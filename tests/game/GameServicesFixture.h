#pragma once
// The game's saved data (GameSaveTest) with the online services and ads the
// analytics, the show conditions and the purchase grant talk to: the
// remote-config key table declared, the analytics manager over the backend
// back end on the simulated SDKs, and on request an ads facade over the
// simulated network, whose full-screen ads end at once (Finished for a
// rewarded ad, Skipped for an interstitial). Objects are made in code.

#include <string>
#include <vector>

#include "ads/AdsModule.h"
#include "ads/core/AdsManager.h"
#include "ads/fake/FakeAdsService.h"
#include "game/GameModule.h"
#include "game/analytics/AnalyticsSetUserProperty.h"
#include "game/config/GameConfigLibrary.h"
#include "game/purchase/PassivePurchaseProcessor.h"
#include "platform/core/Tasks.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/analytics/SimulatedAnalyticsSdk.h"
#include "platform/sdk/attribution/SimulatedAttributionSdk.h"
#include "reactive/ReactiveModule.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsModule.h"
#include "services/analytics/BackendAnalyticsService.h"
#include "services/backend/BackendManager.h"
#include "services/backend/BackendModule.h"
#include "services/backend/CloudMessagingManager.h"
#include "services/purchase/IAPManager.h"
#include "services/purchase/PurchaseModule.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "tests/game/GameSaveFixture.h"

namespace gametest {

class GameServicesTest : public GameSaveTest {
protected:
    void SetUp() override {
        ResetStatics();
        GameSaveTest::SetUp();
        Morvane::RemoteConfigSystem::RemoteConfigManager::SetDefaultConfigCollection(
            GameConfigLibrary::defaultConfigForRemoteConfig());
    }
    void TearDown() override {
        GameSaveTest::TearDown();
        platform::Task::WaitForAllIdle(std::chrono::seconds(2));
        ResetStatics();
    }
    void RegisterTypes(platform::ComponentRegistry& registry) override {
        Morvane::RxSystem::RegisterReactiveTypes(registry);
        Morvane::BackendSystem::RegisterBackendTypes(registry);
        Morvane::AnalyticsSystem::RegisterAnalyticsTypes(registry);
        Morvane::AdsSystem::RegisterAdsTypes(registry);
        Morvane::IAPSystem::RegisterPurchaseTypes(registry);
        Game::RegisterGameTypes(registry);
    }
    static void ResetStatics() {
        platform::sdk::SimulatedSdks::ResetAll();
        Morvane::BackendSystem::BackendManager::ResetForTests();
        CloudMessagingManager::ResetForTests();
        Morvane::AnalyticsSystem::AnalyticsManager::ResetForTests();
        Morvane::RemoteConfigSystem::RemoteConfigManager::ResetForTests();
        Morvane::AdsSystem::AdsManager::ResetForTests();
        Morvane::IAPSystem::IAPManager::ResetForTests();
        AnalyticsSetUserProperty::ResetForTests();
        PassivePurchaseProcessor::ResetForTests();
    }

    // The analytics manager over the backend back end, initialized; the records cleared.
    void StartAnalytics() {
        platform::SceneObject* o = engine->CreateObject("Analytics");
        auto* backend =
            o->AddComponent<Morvane::AnalyticsSystem::BackendAnalyticsService::BackendAnalyticsService>();
        auto* manager = o->AddComponent<Morvane::AnalyticsSystem::AnalyticsManager>();
        manager->listAnalyticsService.emplace_back(backend);
        for (int i = 0; i < 120 && !Morvane::AnalyticsSystem::AnalyticsManager::IsInitialized(); ++i)
            engine->RunFrame();
        ASSERT_TRUE(Morvane::AnalyticsSystem::AnalyticsManager::IsInitialized());
        ClearRecords();
    }
    // An ads facade over the simulated network, initialized.
    Morvane::AdsSystem::AdsManager* StartAds() {
        platform::SceneObject* o = engine->CreateObject("Ads Manager");
        network = o->AddComponent<Morvane::AdsSystem::FakeAds::FakeAdsService>();
        network->serviceId = Morvane::AdsSystem::FakeAds::FakeAdsService::id;
        network->activeMode = Morvane::AdsSystem::FakeAds::FakeAdsActiveMode::On;
        network->showMode = Morvane::AdsSystem::FakeAds::FakeAdsShowMode::Silent;
        auto* facade = o->AddComponent<Morvane::AdsSystem::AdsManager>();
        facade->listAdsService.emplace_back(network);
        for (int i = 0; i < 120 && !Morvane::AdsSystem::AdsManager::IsInitialized(); ++i) engine->RunFrame();
        EXPECT_TRUE(Morvane::AdsSystem::AdsManager::IsInitialized());
        return facade;
    }

    static platform::sdk::SimulatedAnalyticsSdk& analytics() {
        return platform::sdk::SimulatedAnalyticsSdk::Get();
    }
    static platform::sdk::SimulatedAttributionSdk& attribution() {
        return platform::sdk::SimulatedAttributionSdk::Get();
    }
    // The calls of one name as their text forms (`LogEvent("e", "p", long 5)`), in order.
    static std::vector<std::string> Texts(const platform::sdk::SdkCallRecorder& recorder, const char* call) {
        std::vector<std::string> out;
        for (const platform::sdk::CallRecord& r : recorder.Calls(call)) out.push_back(r.ToString());
        return out;
    }
    static std::vector<std::string> Events() { return Texts(analytics().recorder(), "LogEvent"); }
    static std::vector<std::string> Properties() { return Texts(analytics().recorder(), "SetUserProperty"); }
    static std::vector<std::string> Attributions() { return Texts(attribution().recorder(), "SendEvent"); }
    void ClearRecords() {
        analytics().recorder().Clear();
        attribution().recorder().Clear();
        log.Clear();
    }

    Morvane::AdsSystem::FakeAds::FakeAdsService* network = nullptr;
};

}  // namespace gametest
