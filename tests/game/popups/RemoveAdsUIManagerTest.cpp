// The remove-ads offer and its button with the purchase layer over the
// simulated store set up by the shipped SDK settings: the product chosen by
// "remove_ads_type", its price, a purchase that removes ads for good and
// closes the offer, a failed one that leaves it open, and the button hiding
// once ads are removed.

#include <gtest/gtest.h>

#include "ads/policy/AdsDI.h"
#include "game/popups/ButtonRemoveAds.h"
#include "game/popups/RemoveAdsUIManager.h"
#include "platform/sdk/SimulatedSdkSettings.h"
#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"
#include "platform/sdk/store/SimulatedStoreSdk.h"
#include "platform/ui/EventSystem.h"
#include "services/purchase/ProductTable.h"
#include "services/purchase/StoreIAPService.h"
#include "services/remoteconfig/BackendRemoteConfigService.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using Morvane::AdsSystem::AdsDI;
using Morvane::IAPSystem::IAPManager;
using Morvane::ViewAnimSystem::ViewStatus;
using platform::sdk::Delivery;
using platform::sdk::Outcome;
using UI::RemoveAdsUIManager;

// Runs the remove-ads offer and its button against simulated remote configuration and store
// services. SetUp loads the scene first, then adds the store's products and analytics; a test
// starts the remote configuration or the purchase layer only if it needs them. A purchase goes
// from the offer's yes button through the purchase manager to the store, and its result is read
// from the stored ads status, the recorded store calls and the view's status. Server values have
// to be fetched before the offer opens, since they choose its product.
class RemoveAdsUIManagerTest : public popupstest::PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        StartScene();
        // The simulated SDKs as the game ships them: the store's three remove-ads products.
        engine->CreateObject("Simulated SDKs")->AddComponent<platform::sdk::SimulatedSdkSettings>();
        StartAnalytics();
    }
    // The remote configuration fetched with these server values.
    void FetchRemoteConfig(std::map<std::string, std::string> values) {
        // Set before the service exists, so the first fetch already returns these values.
        platform::sdk::SimulatedRemoteConfigSdk::Get().SetServerValues(std::move(values));
        platform::SceneObject* o = engine->CreateObject("Remote Config");
        auto* service =
            o->AddComponent<Morvane::RemoteConfigSystem::RemoteConfigServices::BackendRemoteConfigService>();
        auto* manager = o->AddComponent<Morvane::RemoteConfigSystem::RemoteConfigManager>();
        manager->remoteConfigService = service;
        // Stops at success or after 300 frames. It reports nothing if the fetch fails, which then
        // shows in the caller's checks.
        for (int i = 0; i < 300 && Morvane::RemoteConfigSystem::RemoteConfigManager::FetchConfigStatus() !=
                                       Morvane::RemoteConfigSystem::FetchConfigStatus::FetchSuccess;
             ++i)
            engine->RunFrame();
    }
    void StartPurchases() {
        platform::SceneObject* o = engine->CreateObject("IAP Manager");
        auto* service = o->AddComponent<Morvane::IAPSystem::StoreIAPService>();
        service->serviceId = "store";
        service->productTable =
            engine->resources().Load<Morvane::IAPSystem::ProductTable>("Morvane/IAPSystem/Product Table");
        auto* manager = o->AddComponent<IAPManager>();
        // Has to equal the service's own serviceId above, as the manager picks its service from
        // the list by this name.
        manager->iapServiceId = "store";
        manager->listIapService.emplace_back(service);
        // Initialization takes some frames; prices and purchases are of use only once it has
        // finished, so the check below ends this helper if 60 frames were not enough.
        for (int i = 0; i < 60 && !IAPManager::IsInitialized(); ++i) engine->RunFrame();
        ASSERT_TRUE(IAPManager::IsInitialized());
    }
    RemoveAdsUIManager* OpenOffer() {
        ui().OpenRemoveAdsUI(false);
        engine->RunFrames(20);
        return Find<RemoveAdsUIManager>();
    }
    static platform::sdk::SimulatedStoreSdk& store() { return platform::sdk::SimulatedStoreSdk::Get(); }
    void WaitPurchase() {
        // Waits until the manager is no longer busy, 120 frames at most, and then two more so that
        // what follows the result can run.
        for (int i = 0; i < 120 && IAPManager::IsInAnotherProcess(); ++i) engine->RunFrame();
        engine->RunFrames(2);
    }
};

TEST_F(RemoveAdsUIManagerTest, TheRemoteTypeChoosesTheProduct) {
    // Nothing has been fetched yet, so the type falls back to 0.
    EXPECT_EQ(RemoveAdsUIManager::GetProductId(), "remove_ads_forever") << "the default, 0";
    FetchRemoteConfig({{"remove_ads_type", "2"}});
    EXPECT_EQ(RemoveAdsUIManager::GetProductId(), "remove_ads_47");
}

TEST_F(RemoveAdsUIManagerTest, TheOfferPricesAndBuysItsProductAndThePurchaseRemovesAdsForGood) {
    FetchRemoteConfig({{"remove_ads_type", "1"}});
    StartPurchases();
    RemoveAdsUIManager* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    // The label must match the manager's price text, and the check below makes sure that this text
    // really holds the store's price and is not an empty string on both sides.
    EXPECT_EQ(Text(offer->textPrice), IAPManager::GetPriceText("remove_ads_71", true, true));
    EXPECT_NE(Text(offer->textPrice).find("1.99"), std::string::npos) << Text(offer->textPrice);
    ASSERT_TRUE(offer->buttonYes.Lock()->Click());
    WaitPurchase();
    const auto purchases = store().recorder().Calls("Purchase");
    ASSERT_EQ(purchases.size(), 1u);
    // The store is asked for its own product name, which the product table assigns to the game's
    // "remove_ads_71".
    EXPECT_NE(purchases[0].ToString().find("com.morvane.sample.removeads71"), std::string::npos)
        << purchases[0].ToString();
    EXPECT_TRUE(AdsDI::IsRemovedAdsForever());
    EXPECT_EQ(EventCount("iap_purchase"), 1);
    RunSeconds(1);
    EXPECT_EQ(Status(ui().removeAdsUI), ViewStatus::Closed);
}

TEST_F(RemoveAdsUIManagerTest, AFailedPurchaseLeavesTheOfferOpenAndAdsOn) {
    StartPurchases();
    // Scripted before the click, so this purchase fails after five frames, well within the wait of
    // WaitPurchase.
    store().Script("Purchase", {Outcome::Fault({"user cancelled"}), Delivery::AfterFrames(5)});
    RemoveAdsUIManager* offer = OpenOffer();
    ASSERT_TRUE(offer->buttonYes.Lock()->Click());
    WaitPurchase();
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever());
    RunSeconds(1);
    EXPECT_EQ(Status(ui().removeAdsUI), ViewStatus::Opened);
    // After a failure the player can still leave the offer by its close button.
    ASSERT_TRUE(offer->buttonClose.Lock()->Click());
    RunSeconds(1);
    EXPECT_EQ(Status(ui().removeAdsUI), ViewStatus::Closed);
}

TEST_F(RemoveAdsUIManagerTest, TheButtonOpensTheOfferAndHidesOnceAdsAreRemoved) {
    auto* button = Find<UI::ButtonRemoveAds>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Shown(button->buttonRemoveAds));
    ASSERT_TRUE(button->buttonRemoveAds.Lock()->Click());
    RunSeconds(1);
    EXPECT_EQ(Status(ui().removeAdsUI), ViewStatus::Opened);
    EXPECT_EQ(EventCount("iap_click"), 1);
    // No frame runs between this call and the check, so the button has to react to the change
    // itself and not to a later update.
    AdsDI::SetRemovedAdsForeverStatus(true);
    EXPECT_FALSE(Shown(button->buttonRemoveAds)) << "at once";
}

TEST_F(RemoveAdsUIManagerTest, TheButtonAndTheOfferTakeTapsOnTheScreen) {
    StartPurchases();
    platform::EventSystem events;
    // A tap in the middle of the screen must fall through while the popups are closed; a closed
    // popup that still caught taps would block the game beneath it.
    EXPECT_EQ(events.Click({540, 960}), nullptr) << "no popup covers the screen while none is open";
    platform::SceneObject* hit = events.Click({980, 1660});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Button Remove Ads");
    RunSeconds(1);
    EXPECT_EQ(Status(ui().removeAdsUI), ViewStatus::Opened);
    // The second tap goes by screen position too, so it also shows that nothing in the opened
    // offer lies over its yes button.
    hit = events.Click({540, 660});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Button Yes");
    WaitPurchase();
    EXPECT_TRUE(AdsDI::IsRemovedAdsForever());
}

}  // namespace
