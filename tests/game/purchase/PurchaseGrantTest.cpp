// The purchase grant: a purchase the simulated store completes by itself
// (SimulatePendingPurchase) reaches the passive processor through the
// purchase manager and removes ads for good for each of the three remove-ads
// products; other products only log; the one subscription passes to another
// processor when its holder is destroyed, and is never held twice.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/policy/AdsDI.h"
#include "game/purchase/PassivePurchaseProcessor.h"
#include "game/purchase/ProcessPurchase.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/sdk/store/SimulatedStoreSdk.h"
#include "reactive/SubscribeExtension.h"
#include "services/purchase/ProductTable.h"
#include "services/purchase/StoreIAPService.h"
#include "tests/game/GameServicesFixture.h"
#include "tests/support/SourceDir.h"

namespace {

using Morvane::AdsSystem::AdsDI;
using Morvane::IAPSystem::IAPManager;
using platform::LogLevel;
using platform::sdk::Delivery;
using platform::sdk::SimulatedStoreSdk;
using platform::sdk::StoreProductType;

// Each test runs one purchase path: the simulated store completes a slug, IAPManager hands it on,
// and the one subscribed PassivePurchaseProcessor grants it. The outcome is read from three
// places: the remove-ads flag in AdsDI, the captured log and the recorded analytics events. The
// flag and the subscription are static, shared by all processors, so a test lowers the flag again
// before it expects a second grant to show.
struct Product {
    const char* id;
    const char* slug;
};
// Neither key can be derived from the other: remove_ads_47 is sold under the slug ending in
// removeads72. The store is driven by slug, while the grant's log line carries both id and slug.
constexpr Product kRemoveAds[] = {{"remove_ads_forever", "com.morvane.sample.removeads"},
                                  {"remove_ads_71", "com.morvane.sample.removeads71"},
                                  {"remove_ads_47", "com.morvane.sample.removeads72"}};

class PurchaseGrantTest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        // The product table is read from the source tree, not written out here, so the tests
        // depend on the slug-to-id mapping in that file. It is registered under the same path,
        // without the extension, that the Load call below uses.
        std::ifstream in(::test::SourceDir() / "assets/resources/Morvane/IAPSystem/Product Table.json");
        std::stringstream text;
        text << in.rdbuf();
        assets.Resource("Morvane/IAPSystem/Product Table", text.str());
        GameServicesTest::SetUp();
        SimulatedStoreSdk::Get().SetCatalogue({
            {kRemoveAds[0].slug, StoreProductType::NonConsumable, true, 2.99, "$2.99", "USD", false},
            {kRemoveAds[1].slug, StoreProductType::NonConsumable, true, 1.99, "$1.99", "USD", false},
            {kRemoveAds[2].slug, StoreProductType::NonConsumable, true, 0.99, "$0.99", "USD", false},
            {"com.morvane.sample.coins", StoreProductType::Consumable, true, 0.49, "$0.49", "USD", false},
        });
        StartAnalytics();
        platform::SceneObject* o = engine->CreateObject("IAP Manager");
        auto* service = o->AddComponent<Morvane::IAPSystem::StoreIAPService>();
        service->serviceId = "store";
        service->productTable =
            engine->resources().Load<Morvane::IAPSystem::ProductTable>("Morvane/IAPSystem/Product Table");
        auto* manager = o->AddComponent<IAPManager>();
        // Repeats the serviceId given to the service above; change the two together.
        manager->iapServiceId = "store";
        manager->listIapService.emplace_back(service);
        // Initialization takes a varying number of frames, so up to 60 are run. If it is still not
        // done, the fatal assertion keeps the test body from running.
        for (int i = 0; i < 60 && !IAPManager::IsInitialized(); ++i) engine->RunFrame();
        ASSERT_TRUE(IAPManager::IsInitialized());
        AnalyticsSetUserProperty::SetAll();
        // Comes last so that records left by the start-up are not counted by the tests.
        ClearRecords();
    }
    PassivePurchaseProcessor* AddProcessor(const char* name) {
        return engine->CreateObject(name)->AddComponent<PassivePurchaseProcessor>();
    }
    // The store completes the purchase by itself; the grant runs on the main thread.
    void StoreCompletes(const std::string& slug) {
        // Delivery is due after one frame and three are run, so the grant has been made by the
        // time this returns and callers can check at once.
        SimulatedStoreSdk::Get().SimulatePendingPurchase(slug, Delivery::AfterFrames(1));
        engine->RunFrames(3);
    }
    int Purchases() {
        int n = 0;
        // Compares the whole record, and the bool adds 1 or 0, so a record with any other text is
        // not counted.
        for (const std::string& e : Events()) n += e == R"(LogEvent("iap_purchase"))";
        return n;
    }
};

TEST_F(PurchaseGrantTest, EachRemoveAdsProductCompletedByTheStoreRemovesAdsForGood) {
    AddProcessor("Purchase Grant");
    for (const Product& p : kRemoveAds) {
        SCOPED_TRACE(p.id);
        // Without this reset the first product's grant would satisfy the check for the other two.
        // It comes before the subscription so that lowering the flag does not count as a change.
        AdsDI::SetRemovedAdsForeverStatus(false);
        ClearRecords();
        int changes = 0;
        auto sub =
            Morvane::RxSystem::Subscribe(AdsDI::onRemoveAdsForeverChanged, [&](const auto&) { ++changes; });
        StoreCompletes(p.slug);
        EXPECT_TRUE(AdsDI::IsRemovedAdsForever());
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(Purchases(), 1);
        EXPECT_TRUE(
            log.Contains(LogLevel::Info, std::string("OnProcessPurchasePassive: ") + p.id + " - " + p.slug));
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        // The handler refers to this pass's local counter, so the subscription has to end before
        // the pass does.
        sub->Dispose();
    }
    // Granted again: harmless, logged again.
    ClearRecords();
    // The flag is already true here, so only the purchase count shows that the second grant ran.
    StoreCompletes(kRemoveAds[0].slug);
    EXPECT_TRUE(AdsDI::IsRemovedAdsForever());
    EXPECT_EQ(Purchases(), 1);
}

TEST_F(PurchaseGrantTest, AnotherProductOnlyLogs) {
    AddProcessor("Purchase Grant");
    StoreCompletes("com.morvane.sample.coins");  // not in the game's catalogue
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not code for process productId: "));
    log.Clear();
    // Calls the grant directly, without store or processor. The log was cleared just before
    // because the next check compares the full list of errors, in order.
    ProcessPurchase::Process("REMOVE_ADS_FOREVER");  // ordinal: another id
    ProcessPurchase::Process("coins_100");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Not code for process productId: REMOVE_ADS_FOREVER",
                                        "Not code for process productId: coins_100"}));
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever());
    // Nothing has cleared the records since the set-up, so zero covers the store purchase and both
    // direct calls.
    EXPECT_EQ(Purchases(), 0);
}

TEST_F(PurchaseGrantTest, TheSubscriptionPassesOnWhenItsHolderIsDestroyedAndIsNeverHeldTwice) {
    PassivePurchaseProcessor* first = AddProcessor("First");
    AddProcessor("Second");
    EXPECT_TRUE(PassivePurchaseProcessor::subscribed());
    StoreCompletes(kRemoveAds[1].slug);
    // subscribed() only tells that some processor holds the subscription; the count tells how many
    // acted, as two holders would give 2.
    EXPECT_EQ(Purchases(), 1) << "one grant with two processors";

    platform::Engine::Require().Destroy(first->gameObject());
    engine->RunFrame();
    EXPECT_TRUE(PassivePurchaseProcessor::subscribed());
    // The first purchase left the flag true, so it is lowered to make the second processor's grant
    // visible.
    AdsDI::SetRemovedAdsForeverStatus(false);
    ClearRecords();
    StoreCompletes(kRemoveAds[2].slug);
    EXPECT_TRUE(AdsDI::IsRemovedAdsForever()) << "the second processor took the grant over";
    EXPECT_EQ(Purchases(), 1);
}

TEST_F(PurchaseGrantTest, WhenTheOnlyHolderIsGoneTheNextProcessorCreatedSubscribes) {
    PassivePurchaseProcessor* only = AddProcessor("Scene Object");
    platform::Engine::Require().Destroy(only->gameObject());
    engine->RunFrame();
    EXPECT_FALSE(PassivePurchaseProcessor::subscribed());
    StoreCompletes(kRemoveAds[0].slug);
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever());

    AddProcessor("Next Scene Object");
    // The flag was still false after the purchase nobody handled, so true now comes from the new
    // processor.
    StoreCompletes(kRemoveAds[0].slug);
    EXPECT_TRUE(AdsDI::IsRemovedAdsForever());
}

}  // namespace
