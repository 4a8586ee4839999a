// What each simulated SDK does beyond the kit: the remote configuration's
// fetch, activation and cache, the store's catalogue and flows, social login,
// in-app review, and the fire-and-forget SDKs' records.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/attribution/SimulatedAttributionSdk.h"
#include "platform/sdk/engineanalytics/SimulatedEngineAnalyticsModule.h"
#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"
#include "platform/sdk/review/SimulatedReviewManager.h"
#include "platform/sdk/social/SimulatedSocialSdk.h"
#include "platform/sdk/store/SimulatedStoreSdk.h"
#include "platform/ui/EventSystem.h"

using namespace platform;
using namespace platform::sdk;

namespace {

// Exercises each simulated SDK through its public interface while scripting answers and reading
// records on the simulated side. Outcomes without a delivery arrive inside the call, so results
// can be read straight away; those with a frame delay need an Engine that runs frames. A script is
// used by the next matching call, after which the default answer returns. Because the simulated
// SDKs are shared instances, they are reset around each test.
class SimulatedSdk_ : public ::testing::Test {
protected:
    void SetUp() override { SimulatedSdks::ResetAll(); }
    void TearDown() override { SimulatedSdks::ResetAll(); }
};

TEST_F(SimulatedSdk_, RemoteConfigFetchIsPendingUntilAnsweredAndActivationMakesValuesReadable) {
    Engine engine;
    auto& sim = SimulatedRemoteConfigSdk::Get();
    SimulatedSdks::ApplySettings(nlohmann::json::parse(
        R"({"remoteConfig": {"values": {"level_enable_inter": 4294967301, "ratio": 0.5, "name": "abc", "on": true}}})"));
    sim.Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(2)});
    RemoteConfigSdk& rc = RemoteConfigSdk::DefaultInstance();
    // The returned task and the Info record are two views of the same fetch. Until the answer
    // comes, in the third frame for a delay of two, the status is Pending and no keys are
    // readable.
    Task fetch = rc.FetchAsync(TimeSpan::FromMinutes(0));
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_TRUE(rc.Keys().empty());
    engine.RunFrames(3);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_TRUE(rc.Keys().empty());  // fetched, not yet active
    TaskOf<bool> activate = rc.ActivateAsync();
    EXPECT_TRUE(activate.Result());
    // Keys come back sorted by name, not in the order of the settings.
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"level_enable_inter", "name", "on", "ratio"}));
    EXPECT_EQ(rc.GetValue("level_enable_inter").LongValue(), 4294967301LL);
    // 4294967301 is 4294967296 + 5, so narrowing to 32 bits keeps only 5. The value shows that
    // LongValue itself carries all 64 bits.
    EXPECT_EQ(static_cast<std::int32_t>(rc.GetValue("level_enable_inter").LongValue()), 5);
    EXPECT_DOUBLE_EQ(rc.GetValue("ratio").DoubleValue(), 0.5);
    EXPECT_TRUE(rc.GetValue("on").BooleanValue());
    EXPECT_EQ(rc.GetValue("name").StringValue(), "abc");
    // A value that is present but isn't a number throws, while a key that doesn't exist reads as
    // 0.
    EXPECT_THROW(rc.GetValue("name").LongValue(), std::invalid_argument);
    EXPECT_EQ(rc.GetValue("missing").LongValue(), 0);
    EXPECT_FALSE(rc.ActivateAsync().Result());  // nothing new
    EXPECT_EQ(sim.recorder().Calls("FetchAsync")[0].args, (std::vector<Arg>{std::int64_t{0}}));
}

TEST_F(SimulatedSdk_, RemoteConfigReportsTheFailureReasonAndServesAYoungCache) {
    auto& sim = SimulatedRemoteConfigSdk::Get();
    double now = 100;
    // The clock is in seconds and reads now by reference, so adding to now ages the cache without
    // waiting.
    sim.SetClock([&] { return now; });
    sim.SetServerValues({{"k", "1"}});
    // The task itself succeeds here; the failure is in its value and shows up only in Info. A
    // caller that looks just at the task would miss it.
    sim.Script("FetchAsync",
               {Outcome::Ok(nlohmann::json{{"status", "Failure"}, {"reason", "Throttled"}}), {}});
    RemoteConfigSdk& rc = sim;
    ASSERT_TRUE(rc.FetchAsync(TimeSpan::FromMinutes(10)).IsCompleted());
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // The failed fetch left nothing to serve, so this one goes to the server although no time has
    // passed, making the count 2.
    rc.FetchAsync(TimeSpan::FromMinutes(10));
    EXPECT_EQ(sim.serverFetchCount(), 2);
    now += 9 * 60;  // younger than the expiration: no server fetch
    rc.FetchAsync(TimeSpan::FromMinutes(10));
    EXPECT_EQ(sim.serverFetchCount(), 2);
    // The cache is now 9 + 2 = 11 minutes old, past the limit of 10, so the server is asked a
    // third time.
    now += 2 * 60;
    rc.FetchAsync(TimeSpan::FromMinutes(10));
    EXPECT_EQ(sim.serverFetchCount(), 3);
    // A fault of the fetch task also leaves a failure in the record.
    sim.Script("FetchAsync", {Outcome::Fault({"offline"}), {}});
    // Zero expiration forces a server fetch. With ten minutes the fresh cache would answer and the
    // scripted fault would not be reached.
    EXPECT_TRUE(rc.FetchAsync(TimeSpan::Zero()).IsFaulted());
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
}

TEST_F(SimulatedSdk_, UnderTheVirtualClockTheRemoteConfigCacheAgesInVirtualTime) {
    Engine engine;
    auto& sim = SimulatedRemoteConfigSdk::Get();
    sim.SetServerValues({{"k", "1"}});
    RemoteConfigSdk& rc = sim;
    ASSERT_TRUE(rc.FetchAsync(TimeSpan::FromMinutes(10)).IsCompleted());
    EXPECT_EQ(sim.serverFetchCount(), 1);
    // No clock is set in this test, so the cache age comes from the engine: 540 seconds is under
    // the limit of 600, and the later 660 is over it.
    engine.AdvanceSeconds(9 * 60);  // a few milliseconds of the machine's time
    rc.FetchAsync(TimeSpan::FromMinutes(10));
    EXPECT_EQ(sim.serverFetchCount(), 1);
    engine.AdvanceSeconds(2 * 60);
    rc.FetchAsync(TimeSpan::FromMinutes(10));
    EXPECT_EQ(sim.serverFetchCount(), 2);
}

TEST_F(SimulatedSdk_, StoreSellsRegisteredProductsRestoresOwnedOnesAndDeliversPendingPurchases) {
    SimulatedSdks::ApplySettings(nlohmann::json::parse(R"({"store": {"products": [
        {"id": "com.game.noads", "type": "non_consumable", "price": 1.99, "priceText": "$1.99"},
        {"id": "com.game.coins", "type": "consumable", "price": 0.99}]}})"));
    auto& sim = SimulatedStoreSdk::Get();
    StoreSdk& store = StoreSdk::Instance();
    // Buying before Initialize is reported in the result, not thrown, with a different reason from
    // that for an unknown product.
    EXPECT_EQ(store.Purchase("com.game.noads").Result().failure,
              PurchaseFailureReason::PurchasingUnavailable);
    auto init = store.Initialize({{"com.game.noads", StoreProductType::NonConsumable},
                                  {"com.game.coins", StoreProductType::Consumable}});
    EXPECT_TRUE(init.Result().ok);
    EXPECT_EQ(store.Product("com.game.noads")->localizedPriceString, "$1.99");
    PurchaseResult bought = store.Purchase("com.game.noads").Result();
    EXPECT_TRUE(bought.ok);
    EXPECT_EQ(bought.purchase.productId, "com.game.noads");
    EXPECT_FALSE(bought.purchase.receipt.empty());
    EXPECT_EQ(store.Purchase("com.game.unknown").Result().failure, PurchaseFailureReason::ProductUnavailable);
    // An Ok outcome may carry a failure name: the task completes, but the result is not ok and its
    // message is that name.
    sim.Script("Purchase", {Outcome::Ok(nlohmann::json{{"failure", "UserCancelled"}}), {}});
    PurchaseResult cancelled = store.Purchase("com.game.coins").Result();
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.message, "UserCancelled");
    // This purchase goes through, since the cancelled script is used up. It gives the restore a
    // consumable to leave out.
    store.Purchase("com.game.coins");
    RestoreResult restored = store.RestorePurchases().Result();
    EXPECT_TRUE(restored.ok);
    EXPECT_EQ(restored.restoredProductIds,
              (std::vector<std::string>{"com.game.noads"}));  // consumables are not restored

    std::vector<std::string> passive;
    // A pending purchase reaches the game through this listener, with no Purchase call to return
    // it, so the listener has to be set first.
    store.SetPendingPurchaseListener([&](const StorePurchase& p) { passive.push_back(p.productId); });
    sim.SimulatePendingPurchase("com.game.coins");
    EXPECT_EQ(passive, (std::vector<std::string>{"com.game.coins"}));
}

TEST_F(SimulatedSdk_, SocialInitHideLoginAndNoTokenInTheLog) {
    LogCapture log;
    Engine engine;
    auto& sim = SimulatedSocialSdk::Get();
    SimulatedSdks::ApplySettings(
        nlohmann::json::parse(R"({"social": {"userId": "42", "accessToken": "s3cr3t-tok"}})"));
    // With a delay of one frame, the completion callback comes in the second.
    sim.Script("Init", {Outcome::Ok(), Delivery::AfterFrames(1)});
    SocialSdk& social = SocialSdk::Instance();
    int completed = 0;
    std::vector<bool> hides;
    social.Init([&] { ++completed; }, [&](bool shown) { hides.push_back(shown); });
    EXPECT_FALSE(social.IsInitialized());
    engine.RunFrames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(social.IsInitialized());
    // The flag is passed on unchanged and tells whether the game is shown, so false means it has
    // just been hidden.
    sim.SimulateHide(false);
    sim.SimulateHide(true);
    EXPECT_EQ(hides, (std::vector<bool>{false, true}));

    // One variable serves all three logins, as each callback runs inside its call and overwrites
    // it before the next check.
    LoginResult got;
    sim.Script("LogInWithReadPermissions", {Outcome::Canceled(), {}});
    social.LogInWithReadPermissions(std::nullopt, [&](const LoginResult& r) { got = r; });
    EXPECT_TRUE(got.cancelled);
    EXPECT_FALSE(social.IsLoggedIn());
    sim.Script("LogInWithReadPermissions", {Outcome::Fault({"network"}), {}});
    social.LogInWithReadPermissions(std::nullopt, [&](const LoginResult& r) { got = r; });
    EXPECT_EQ(got.error, "network");
    // No script is left, so this login succeeds with the user id and token from the settings.
    social.LogInWithReadPermissions(std::vector<std::string>{"public_profile"},
                                    [&](const LoginResult& r) { got = r; });
    EXPECT_TRUE(social.IsLoggedIn());
    EXPECT_EQ(social.CurrentAccessToken()->userId, "42");
    EXPECT_EQ(got.accessToken->tokenString, "s3cr3t-tok");
    social.SetAdvertiserIDCollectionEnabled(false);
    social.SetAdvertiserTrackingEnabled(true);
    EXPECT_FALSE(sim.advertiserIdCollection());
    EXPECT_TRUE(sim.advertiserTracking());
    auto logins = sim.recorder().Calls("LogInWithReadPermissions");
    // Leaving out the permissions is recorded as an empty value, which keeps it distinct from
    // passing a list.
    EXPECT_EQ(logins[0].args, (std::vector<Arg>{std::monostate{}}));
    EXPECT_EQ(logins[2].args, (std::vector<Arg>{std::vector<std::string>{"public_profile"}}));
    // Searching for just the start of the token also catches a record that shows it cut short.
    for (const auto& call : sim.recorder().Calls())
        EXPECT_EQ(call.ToString().find("s3cr3t"), std::string::npos);
    for (const auto& text : log.Texts()) EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
}

TEST_F(SimulatedSdk_, SocialInitCanLeaveAnEventSystemOfItsOwnKeptAcrossLoads) {
    Engine engine;
    // A loaded scene gives the event system another place it could land, so the handle check below
    // proves it went to the scene kept across loads.
    engine.LoadEmptyScene("Game");
    SimulatedSdks::ApplySettings(nlohmann::json::parse(R"({"social": {"createsEventSystem": true}})"));
    SocialSdk::Instance().Init([] {}, [](bool) {});
    auto systems = engine.FindObjectsOfType<EventSystem>();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0]->gameObject()->scene().handle, engine.sceneHandleKeptAcrossLoads());
}

TEST_F(SimulatedSdk_, ReviewRequestThenLaunchOnceWithErrorCodes) {
    auto manager = ReviewManager::Create();
    auto& sim = SimulatedReviewManager::Get();
    auto request = manager->RequestReviewFlow();
    // No engine runs here, so the request must be finished as soon as it is returned.
    ASSERT_FALSE(request->keepWaiting());
    EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
    auto launch = manager->LaunchReviewFlow(request->GetResult());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    // A request result is good for one launch. Using it again gives InvalidRequest and starts no
    // flow, which is why launchedFlows stays at 1.
    EXPECT_EQ(manager->LaunchReviewFlow(request->GetResult())->Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(sim.launchedFlows(), 1);
    // The outcome's value is the name of an error code, and the request returns with that error
    // instead of throwing.
    sim.Script("RequestReviewFlow", {Outcome::Ok("PlayStoreNotFound"), {}});
    EXPECT_EQ(manager->RequestReviewFlow()->Error(), ReviewErrorCode::PlayStoreNotFound);
    sim.Script("RequestReviewFlow", {Outcome::Never(), {}});
    EXPECT_TRUE(manager->RequestReviewFlow()->keepWaiting());
    EXPECT_STREQ(ToString(ReviewErrorCode::PlayStoreNotFound), "PlayStoreNotFound");
}

TEST_F(SimulatedSdk_, EngineAnalyticsAndAttributionRecordWhatTheyGet) {
    EngineAnalyticsModule& engineAnalytics = EngineAnalyticsModule::Instance();
    // The integer type is spelled out because recorded arguments are compared by type as well as
    // by value.
    EXPECT_EQ(engineAnalytics.CustomEvent("Mouse Click", {{"button", std::int32_t{0}}}), AnalyticsResult::Ok);
    SimulatedEngineAnalyticsModule::Get().Script("CustomEvent", {Outcome::Ok("TooManyRequests"), {}});
    EXPECT_EQ(engineAnalytics.CustomEvent("x"), AnalyticsResult::TooManyRequests);
    EXPECT_EQ(
        SimulatedEngineAnalyticsModule::Get().recorder().Calls()[0].args,
        (std::vector<Arg>{std::string("Mouse Click"), std::vector<NamedValue>{{"button", std::int32_t{0}}}}));

    AttributionSdk& attribution = AttributionSdk::Instance();
    attribution.SetHost("", "track.example.org");
    attribution.SendEvent("af_inters");
    auto& sim = SimulatedAttributionSdk::Get();
    EXPECT_EQ(sim.host(), "track.example.org");
    // An event sent without a value still records a second argument, an empty one.
    EXPECT_EQ(sim.recorder().Calls("SendEvent")[0].args,
              (std::vector<Arg>{std::string("af_inters"), std::monostate{}}));
    // Throws comes straight out of the call as an SdkException, since SendEvent has no task that
    // could carry a fault.
    sim.Script("SendEvent", {Outcome::Throws("boom"), {}});
    EXPECT_THROW(attribution.SendEvent("x"), SdkException);
}

}  // namespace
