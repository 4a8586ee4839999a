// The game's services template "Prefab/Game Services" with the player's
// registry: the ads facade with each format's show conditions, the trackers
// and the purchase grant; then, cloned into a running game, a purchase of
// each remove-ads product that the store completes by itself hides the
// banner the auto-show put up.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ads/autoshow/AutoShowBanner.h"
#include "ads/core/AdsManager.h"
#include "ads/fake/FakeAdsService.h"
#include "ads/policy/AdsDI.h"
#include "app/Registration.h"
#include "game/adsconditions/AdsConditionEnableBanner.h"
#include "game/adsconditions/AdsConditionEnableMRec.h"
#include "game/adsconditions/AdsConditionInterAdsPerLevel.h"
#include "game/adsconditions/AdsConditionMinimumLevel.h"
#include "game/adsconditions/AdsConditionNumberTimeOpenGame.h"
#include "game/adsconditions/AdsConditionRemovedAdsForever.h"
#include "game/adsconditions/AppOpenAdsConditionTime.h"
#include "game/adsconditions/AppOpenAdsConfig.h"
#include "game/adsconditions/InterstitialConditionTime.h"
#include "game/analytics/AnalyticsLogMoneyOnChanged.h"
#include "game/analytics/BackendAdsTracking.h"
#include "game/analytics/TundrelTrackingAds.h"
#include "game/config/GameConfigLibrary.h"
#include "game/purchase/PassivePurchaseProcessor.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/store/SimulatedStoreSdk.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"
#include "services/purchase/IAPManager.h"
#include "services/purchase/ProductTable.h"
#include "services/purchase/StoreIAPService.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempAssets.h"

namespace {

using namespace Morvane::AdsSystem;
using Morvane::IAPSystem::IAPManager;
using Morvane::RemoteConfigSystem::RemoteConfigManager;

constexpr const char* kTemplate = "Prefab/Game Services";

// Ads, purchases and remote config are reached through static functions, so their state outlives
// an engine. The fixture therefore clears it on both sides of each test, besides building a new
// engine over the real assets.
class GameServicesTemplateTest : public ::testing::Test {
protected:
    // Order matters: old static state goes first, then saving is pointed at a temporary folder
    // with the writer thread off, and only then is the engine built. Nothing that starts with the
    // engine can reach another save folder.
    void SetUp() override {
        ResetStatics();
        Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{::test::SourceDir() / "assets"});
        player::RegisterAllTypes(engine->registry());
    }
    // The statics are cleared last, after the engine and its objects are gone, so anything those
    // objects leave behind while being destroyed is wiped too.
    void TearDown() override {
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        engine.reset();
        ResetStatics();
    }
    // A further service with static state that these tests come to use needs its reset here, or
    // its state carries over into the next test of the process.
    static void ResetStatics() {
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        platform::sdk::SimulatedSdks::ResetAll();
        AdsManager::ResetForTests();
        IAPManager::ResetForTests();
        RemoteConfigManager::ResetForTests();
        PassivePurchaseProcessor::ResetForTests();
    }
    // The conditions of one list, each a live entry of the expected type, in order.
    template <class... Expected>
    static void ExpectConditions(const std::vector<platform::Ref<AdsCondition>>& list, const char* format) {
        SCOPED_TRACE(format);
        // Pointers are kept because type_info can't be copied. An empty type list gives an empty
        // vector, so ExpectConditions<>() demands a list with no conditions at all.
        const std::vector<const std::type_info*> expected{&typeid(Expected)...};
        // Sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
        // helper, so the caller still goes on to the other formats.
        ASSERT_EQ(list.size(), expected.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            AdsCondition* condition = list[i].Lock();
            // Checked before typeid, which throws when given a dereferenced null pointer.
            ASSERT_NE(condition, nullptr) << i;
            // Compares the exact run-time type, so a class derived from the expected one fails
            // too. Position counts as well: two right conditions in swapped places give two
            // failures.
            EXPECT_EQ(typeid(*condition), *expected[i]) << i;
        }
    }

    testsupport::TempFolder data;
    platform::LogCapture log;
    // Held by pointer so that SetUp can build it after the resets and TearDown can destroy it
    // before the final ones.
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(GameServicesTemplateTest, TheTemplateLoadsWithThePlayersRegistryAndWiresEachFormatsConditions) {
    std::string error;
    // The untyped load comes first because it fills in an error text. The typed load below could
    // only say that it got null.
    ASSERT_NE(engine->resources().LoadAny(kTemplate, &error), nullptr) << error;
    auto* facade = engine->resources().Load<AdsManager>(kTemplate);
    ASSERT_NE(facade, nullptr);
    ASSERT_EQ(facade->listAdsService.size(), 1u);
    // The list holds services by a common base, so the cast is what shows that the one entry is
    // the fake network, which the purchase test later asks for by type.
    EXPECT_NE(dynamic_cast<FakeAds::FakeAdsService*>(facade->listAdsService[0].Lock()), nullptr);
    ExpectConditions<AdsConditionRemovedAdsForever, AdsConditionMinimumLevel, AdsConditionInterAdsPerLevel,
                     InterstitialConditionTime>(facade->interstitial.listCondition, "interstitial");
    ExpectConditions<AdsConditionRemovedAdsForever, AppOpenAdsConfig, AdsConditionNumberTimeOpenGame,
                     AppOpenAdsConditionTime>(facade->appOpen.listCondition, "appOpen");
    ExpectConditions<AdsConditionRemovedAdsForever, AdsConditionEnableBanner>(facade->banner.listCondition,
                                                                              "banner");
    ExpectConditions<AdsConditionRemovedAdsForever, AdsConditionEnableMRec>(facade->mRec.listCondition,
                                                                            "mRec");
    ExpectConditions<>(facade->rewarded.listCondition, "rewarded: asked for by the player");
    EXPECT_NE(facade->GetComponent<AutoShowBanner>(), nullptr);
    // The trackers and the grant sit below the facade's root, so they are kept across loads with it.
    EXPECT_NE(facade->GetComponentInChildren<AnalyticsSystem::BackendAdsTracking>(true), nullptr);
    EXPECT_NE(facade->GetComponentInChildren<AnalyticsSystem::TundrelTrackingAds>(true), nullptr);
    EXPECT_NE(facade->GetComponentInChildren<AnalyticsLogMoneyOnChanged>(true), nullptr);
    EXPECT_NE(facade->GetComponentInChildren<PassivePurchaseProcessor>(true), nullptr);
}

// Runs the whole chain in one engine: config defaults, store, ads template, banner, purchase. All
// three products go through the same clone, one after another.
TEST_F(GameServicesTemplateTest, AStoreCompletedPurchaseOfEachRemoveAdsProductHidesTheBanner) {
    Morvane::RxSystem::RegisterReactiveHooks(*engine);
    ASSERT_TRUE(engine->LoadEmptyScene("Game"));
    engine->RunFrame();
    Morvane::SaveGameSystem::SaveGame::Login();
    RemoteConfigManager::SetDefaultConfigCollection(GameConfigLibrary::defaultConfigForRemoteConfig());
    // The banner takes the place of the medium rectangle.
    RemoteConfigManager::RemoveDefaultConfig("enable_MRec_ads");
    // The key is removed before it is added again, so the value from the default collection can't
    // stand beside or instead of this false.
    RemoteConfigManager::AddDefaultConfig("enable_MRec_ads", false);
    const char* slugs[] = {"com.morvane.sample.removeads", "com.morvane.sample.removeads71",
                           "com.morvane.sample.removeads72"};
    // The entries follow the order of slugs, and the loop below buys by the same strings, so a
    // product added to one needs an entry in the other.
    platform::sdk::SimulatedStoreSdk::Get().SetCatalogue({
        {slugs[0], platform::sdk::StoreProductType::NonConsumable, true, 2.99, "$2.99", "USD", false},
        {slugs[1], platform::sdk::StoreProductType::NonConsumable, true, 1.99, "$1.99", "USD", false},
        {slugs[2], platform::sdk::StoreProductType::NonConsumable, true, 0.99, "$0.99", "USD", false},
    });
    platform::SceneObject* iap = engine->CreateObject("IAP Manager");
    auto* store = iap->AddComponent<Morvane::IAPSystem::StoreIAPService>();
    // The same id is given to the manager below, which also gets this store in its list. Both
    // components are filled in before the next frame runs.
    store->serviceId = "store";
    store->productTable =
        engine->resources().Load<Morvane::IAPSystem::ProductTable>("Morvane/IAPSystem/Product Table");
    auto* manager = iap->AddComponent<IAPManager>();
    manager->iapServiceId = "store";
    manager->listIapService.emplace_back(store);

    ASSERT_NE(engine->Instantiate(engine->resources().Load<platform::SceneObject>(kTemplate)), nullptr);
    // Start-up takes several frames, so it is polled, for at most 120 of them, and ends as soon as
    // both sides are ready. The separate assertions after the loop tell which side did not make
    // it.
    for (int i = 0; i < 120 && !(AdsManager::IsInitialized() && IAPManager::IsInitialized()); ++i)
        engine->RunFrame();
    ASSERT_TRUE(AdsManager::IsInitialized());
    ASSERT_TRUE(IAPManager::IsInitialized());
    auto* network = AdsManager::GetAdsService<FakeAds::FakeAdsService>();
    ASSERT_NE(network, nullptr);

    for (const char* slug : slugs) {
        SCOPED_TRACE(slug);
        // Each product has to earn the result itself. Without this reset the second pass would
        // begin with ads already removed, and the banner would be refused before the purchase.
        AdsDI::SetRemovedAdsForeverStatus(false);
        AutoShowBanner::ShowBanner();
        engine->AdvanceSeconds(1.5f);
        // A banner that never showed would make the later check for a hidden one meaningless, so
        // the test stops here in that case.
        ASSERT_TRUE(network->IsBannerViewShowing());
        // No purchase is requested through the manager: the store delivers it unasked, one frame
        // later. The three frames run next leave room for the delivery and for the grant to hide
        // the banner.
        platform::sdk::SimulatedStoreSdk::Get().SimulatePendingPurchase(
            slug, platform::sdk::Delivery::AfterFrames(1));
        engine->RunFrames(3);
        EXPECT_TRUE(AdsDI::IsRemovedAdsForever());
        EXPECT_FALSE(network->IsBannerViewShowing());
        // With ads removed, a new banner request is refused by its conditions.
        AutoShowBanner::ShowBanner();
        engine->AdvanceSeconds(1.5f);
        // Waits the same 1.5 seconds that were enough to show the banner above, so its absence
        // means a refusal and not a banner still on its way.
        EXPECT_FALSE(network->IsBannerViewShowing());
    }
}

}  // namespace
