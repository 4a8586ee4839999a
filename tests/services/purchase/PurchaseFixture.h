/*
 * Builds a running purchase system for each test and records what comes out of it. SetUp() resets
 * the static state, writes the assets and a scene assembled from the protected fields, loads that
 * scene and then subscribes the recorders. Tests script the simulated store, start requests, step
 * the engine until a token finishes and compare the recorded lists. A derived fixture changes the
 * scene by setting the fields before it calls the base SetUp(); later changes have no effect on
 * it. TearDown() drops the subscriptions first, then the engine, then the static state the
 * engine's objects use.
 */
#pragma once
// A first scene with the purchase manager over the store service, the
// processing overlay and the purchase counter, on the simulated store, the
// shipped catalogue and overlay template, and a save database for the event
// history. Every stream emission and token callback is written to `events`.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/history/UEHistory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/store/SimulatedStoreSdk.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "reactive/SubscribeExtension.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"
#include "services/purchase/IAPManager.h"
#include "services/purchase/IapProcessOverlay.h"
#include "services/purchase/PurchaseModule.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempAssets.h"

namespace Morvane::IAPSystem::testing {

// A file that cannot be opened gives an empty string rather than an error; SetUp() checks for
// that.
inline std::string ShippedResource(const std::string& path) {
    std::ifstream in(::test::SourceDir().string() + "/assets/resources/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const char* kRemoveAds = "remove_ads_forever";
// The slug is the name the store knows, while requests and recorded events use the product id
// above. The shipped product table links the two.
inline const char* kRemoveAdsSlug = "com.morvane.sample.removeads";

// The manager's object, its service list and id as given; the service with id "store".
inline std::string SceneJson(const std::string& managerFields, bool active, const std::string& extraObjects) {
    // The arguments are pasted in as raw JSON without escaping, so managerFields must be a whole
    // object and extraObjects must be empty or start with a comma. The store service sits on the
    // manager's own object, which is why service references use id 1. Ids 1 and 2 are taken, so
    // extra objects need others.
    return R"({ "objects": [
      { "id": 1, "name": "IAP Manager", "active": )" +
           std::string(active ? "true" : "false") + R"(, "components": [
          { "type": "IAPManager", "fields": )" +
           managerFields + R"( },
          { "type": "StoreIAPService", "fields": { "serviceId": "store",
              "productTable": { "asset": "Morvane/IAPSystem/Product Table" } } },
          { "type": "RecordSuccessPurchase" } ] },
      { "id": 2, "name": "Overlay Holder", "components": [
          { "type": "RectTransform" }, { "type": "IapProcessOverlay" } ] } )" +
           extraObjects + " ] }";
}
inline const char* kStoreManager =
    R"({ "iapServiceId": "store", "listIapService": [ { "ref": 1, "component": "StoreIAPService" } ] })";

class PurchaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the test as well as after it, so the start does not depend on what ran
        // earlier in the process.
        platform::sdk::SimulatedSdks::ResetAll();
        RxSystem::MorvaneRx::ResetForTests();
        IAPManager::ResetForTests();
        // The data path and the writer setting are both in place before Login() further down.
        SaveGameSystem::SaveGame::SetPersistentDataPath(data.str());
        SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        for (const char* path : {"Morvane/IAPSystem/IapProcessOverlay/Iap Process Overlay UI",
                                 "Morvane/IAPSystem/Product Table", "Morvane/Toast Default"}) {
            const std::string text = ShippedResource(path);
            // A failed assertion here leaves SetUp() early. GoogleTest then skips the test body
            // but still runs TearDown(), so that has to cope with an engine that was not created.
            ASSERT_FALSE(text.empty()) << path;
            // With the flag off, only the path containing "Overlay" is left out; the product table
            // and the toast template are still written.
            if (withOverlayTemplate || std::string(path).find("Overlay") == std::string::npos)
                assets.Resource(path, text);
        }
        assets.Scene("Boot", SceneJson(managerFields, managerActive, extraObjects));
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        // Types and hooks are registered before LoadScene(), which needs them to turn the type
        // names in the JSON into components.
        RegisterPurchaseTypes(engine->registry());
        RegisterExtraTypes(engine->registry());
        RxSystem::RegisterReactiveHooks(*engine);
        // The store's own catalogue is keyed by slug and is separate from the product table. A
        // product must be in both for a purchase by id to reach the store and succeed.
        store().SetCatalogue(
            {{kRemoveAdsSlug, platform::sdk::StoreProductType::NonConsumable, true, 2.99, "$2.99", "USD",
              false},
             {"com.morvane.sample.removeads71", platform::sdk::StoreProductType::NonConsumable, true, 1.99,
              "$1.99", "USD", false}});
        ASSERT_TRUE(engine->LoadScene("Boot"));
        SaveGameSystem::SaveGame::Login();
        // Comes last, so whatever the streams emit while the scene loads is not in the recorded
        // lists.
        Record();
    }
    void TearDown() override {
        // A request still pending ends as the engine destroys the manager: stop listening first.
        for (auto& handle : handles)
            if (handle) handle->Dispose();
        handles.clear();
        // The engine goes before the static resets below, because destroying the manager can still
        // finish a request and touch that state.
        engine.reset();
        IAPManager::ResetForTests();
        SaveGameSystem::SaveGame::ResetForTesting();
        RxSystem::MorvaneRx::ResetForTests();
        platform::sdk::SimulatedSdks::ResetAll();
        // The time scale is static and some tests set it to 0; left that way, it would stop scaled
        // time for the tests that follow.
        platform::Time::set_timeScale(1);
    }
    // Called between the engine's creation and the scene load, the one point where a derived
    // fixture can add component types for its extraObjects.
    virtual void RegisterExtraTypes(platform::ComponentRegistry&) {}

    static platform::sdk::SimulatedStoreSdk& store() { return platform::sdk::SimulatedStoreSdk::Get(); }
    IAPManager* manager() { return IAPManager::Instance(); }
    // Null has two meanings here: the scene has no overlay holder, or the holder has no UI object
    // at present, as before the first request.
    IapProcessOverlayUI* overlay() {
        auto* holder = engine->FindObjectOfType<IapProcessOverlay>();
        return holder ? holder->iapProcessOverlayUI.Lock() : nullptr;
    }
    // Also false when the UI does not exist, so a false result alone does not prove that an
    // overlay was closed.
    bool overlayShown() {
        IapProcessOverlayUI* o = overlay();
        return o && o->gameObject()->activeFlag();
    }
    // Frames until the manager's initialisation has ended (at most 30).
    void RunUntilInitialized() {
        for (int i = 0; i < 30 && !IAPManager::IsInitialized(); ++i) engine->RunFrame();
        // A failed assertion in a helper ends the helper only; the calling test carries on.
        ASSERT_TRUE(IAPManager::IsInitialized());
    }
    // Frames until the token has finished (at most 60).
    template <class Token>
    void RunUntilDone(const std::shared_ptr<Token>& token) {
        // A store answer scripted for more than 60 frames would fail the assertion below, not just
        // take longer.
        for (int i = 0; i < 60 && !token->IsFinished(); ++i) engine->RunFrame();
        ASSERT_TRUE(token->IsFinished());
    }
    float purchaseCount() {
        return UserEventHistorySystem::UEHistory::GetTotalAmount(UEHLibrary::purchase_iap);
    }
    void Record() {
        using RxSystem::Subscribe;
        handles.push_back(Subscribe(IAPManager::onBeforePurchase, [this](const BeforePurchaseInfo& i) {
            events.push_back("before " + i.productId);
        }));
        // Keeps the whole record for detailed checks and a short text for checks of order. The
        // suffix tells whether the overlay was still showing at the moment of the emission.
        handles.push_back(Subscribe(IAPManager::onAfterPurchase, [this](const AfterPurchaseInfo& i) {
            afterPurchases.push_back(i);
            events.push_back(std::string("after ") + IAPErrorName(i.error) +
                             (overlayShown() ? " (overlay)" : ""));
        }));
        handles.push_back(
            Subscribe(IAPManager::onBeforeRestorePurchases,
                      [this](const BeforeRestorePurchasesInfo&) { events.push_back("before restore"); }));
        handles.push_back(
            Subscribe(IAPManager::onAfterRestorePurchases, [this](const AfterRestorePurchasesInfo& i) {
                events.push_back(std::string("after restore ") + IAPErrorName(i.error) +
                                 (overlayShown() ? " (overlay)" : ""));
            }));
        // The recorders capture this, so their handles must be disposed of before the fixture goes
        // away.
        handles.push_back(Subscribe(IAPManager::onProcessPurchasePassive,
                                    [this](const OnProcessPurchaseData& d) { passive.push_back(d); }));
    }
    // Adds "token ..." to the events when the token finishes, with "(slot held)"
    // while the request still holds the pending slot.
    void Follow(const std::shared_ptr<IAPManager::PurchaseToken>& token) {
        // The fault is tested first, so that Result() is not read from a faulted token. This
        // callback is not among the handles, so it can still add an event while TearDown()
        // destroys the engine; the list outlives that.
        token->OnFinish([this](IAPManager::PurchaseToken& t) {
            events.push_back((t.IsFaulted() ? std::string("token faulted")
                                            : std::string("token ") + IAPErrorName(t.Result().error)) +
                             (IAPManager::IsInAnotherProcess() ? " (slot held)" : ""));
        });
    }

    std::string managerFields = kStoreManager;
    bool managerActive = true;
    std::string extraObjects;  // more objects of the scene, each after a comma
    bool withOverlayTemplate = true;
    testsupport::TempFolder data;
    testsupport::TempAssets assets;
    platform::LogCapture log;
    // Declared after the folders and the log, so it is destroyed before them even if TearDown()
    // did not reset it.
    std::unique_ptr<platform::Engine> engine;
    std::vector<RxSystem::DisposablePtr> handles;
    std::vector<std::string> events;
    std::vector<AfterPurchaseInfo> afterPurchases;
    std::vector<OnProcessPurchaseData> passive;
};

}  // namespace Morvane::IAPSystem::testing
