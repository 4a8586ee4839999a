// The purchase manager over the store service: its initialisation, purchases
// as a table of store outcomes (event order, overlay, pending slot, counter),
// refusals while another request is pending, restores, requests that cannot
// run, the service switch and purchases the store completes on its own.

#include <any>

#include "platform/sdk/store/StoreSdk.h"
#include "tests/services/purchase/PurchaseFixture.h"

namespace Morvane::IAPSystem::testing {
namespace {

using platform::LogLevel;
using platform::sdk::CallScript;
using platform::sdk::Delivery;
using platform::sdk::Outcome;

using IAPManagerTest = PurchaseFixture;

// Four frames must leave the store untouched and the fifth must call it, so the wait is pinned
// from both sides. The scripted delay of three frames keeps the manager in Initializing long
// enough to be observed.
TEST_F(IAPManagerTest, InitialisationWaitsFiveFramesThenInitialisesTheSelectedStoreService) {
    store().Script("Initialize", {Outcome::Ok(), Delivery::AfterFrames(3)});
    for (int i = 0; i < 4; ++i) engine->RunFrame();
    EXPECT_EQ(manager()->initializationStatus, InitializationStatus::WaitToInitialization);
    EXPECT_EQ(store().recorder().Count("Initialize"), 0u);
    engine->RunFrame();
    EXPECT_EQ(manager()->initializationStatus, InitializationStatus::Initializing);
    // An ASSERT, because the next check indexes the first recorded call and would read past the
    // end if there were none.
    ASSERT_EQ(store().recorder().Count("Initialize"), 1u);
    // The catalogue's store ids are registered.
    EXPECT_EQ(std::get<std::vector<std::string>>(store().recorder().Calls("Initialize")[0].args[0]),
              (std::vector<std::string>{kRemoveAdsSlug, "com.morvane.sample.removeads71",
                                        "com.morvane.sample.removeads72"}));
    RunUntilInitialized();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "IAPManager init success!"));
    EXPECT_TRUE(store().IsInitialized());
}

struct InitCase {
    const char* name;
    // JSON for the manager's serialized fields. An empty object leaves them at their defaults.
    const char* managerFields;
    // Makes the store itself report a failure. The other cases fail earlier, while the service is
    // being looked up.
    bool storeFails;
    const char* error;
};

class IAPManagerInitTest : public PurchaseFixture, public ::testing::WithParamInterface<InitCase> {
protected:
    // The order matters: managerFields is set before the base SetUp so that it is in place when
    // the base sets up the manager, while the store is scripted afterwards, once the base has
    // prepared it.
    void SetUp() override {
        managerFields = GetParam().managerFields;
        PurchaseFixture::SetUp();
        if (GetParam().storeFails)
            store().Script("Initialize",
                           {Outcome::Ok({{"failure", "NoProductsAvailable"}}), Delivery::Inline()});
    }
};

// A failed initialisation still has to reach its end, otherwise RunUntilInitialized would not get
// there. The difference from a good start lies in the log: the error is present and the success
// line is absent. The collected log texts are printed when the error is not found.
TEST_P(IAPManagerInitTest, EndsInitialisedWithTheErrorLogged) {
    RunUntilInitialized();
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error)) << ::testing::PrintToString(log.Texts());
    EXPECT_FALSE(log.Contains("IAPManager init success!"));
}

// The id of EmptyId is two spaces, so blank text counts as empty. EmptyList sets no field at all,
// and the google_play in its message is therefore the default id, looked up in a list without
// services. StoreFails uses a manager whose service is found, so the failure comes from the
// store's own answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, IAPManagerInitTest,
    ::testing::Values(InitCase{"EmptyId", R"({ "iapServiceId": "  " })", false, "Iap service id is empty"},
                      InitCase{"EmptyList", R"({})", false, "Cannot find iap service with id: google_play"},
                      InitCase{"StoreFails", kStoreManager, true,
                               "IAPService initialize failed -> will auto re-init in next time"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- purchases as a table of store outcomes

struct PurchaseCase {
    const char* name;
    // How the store answers the one purchase under test. The follow-up purchase gets a script of
    // its own.
    CallScript script;
    // Compared whole, so a missing, extra or reordered event fails the case. The last entry also
    // decides whether the checks for a faulted token run, so the list must not be empty.
    std::vector<std::string> events;  // the order of streams and token callback
    bool success;
    // The error on the after-event. For a faulted token this is the place to find it, because
    // Result throws.
    IAPError error;
};

class PurchaseOutcomeTest : public PurchaseFixture, public ::testing::WithParamInterface<PurchaseCase> {};

// The table's common path: make the request, follow its token, run frames until it is done, then
// compare the events and the state left behind. By that point the slot must be free, the overlay
// closed and exactly one after-event sent, whether the purchase succeeded, failed or faulted.
TEST_P(PurchaseOutcomeTest, EventsOverlaySlotAndCounter) {
    RunUntilInitialized();
    const PurchaseCase& c = GetParam();
    store().Script("Purchase", c.script);
    auto token = IAPManager::PurchaseProduct(kRemoveAds);
    // Follow can attach its callback only once the request has returned. With an inline answer the
    // slot is already free by then, which is why those rows expect a token event without "(slot
    // held)".
    Follow(token);
    RunUntilDone(token);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(IAPManager::IsInAnotherProcess());
    EXPECT_FALSE(overlayShown());
    ASSERT_EQ(afterPurchases.size(), 1u);
    const AfterPurchaseInfo& after = afterPurchases[0];
    EXPECT_EQ(after.success, c.success);
    EXPECT_EQ(after.error, c.error);
    EXPECT_EQ(after.productId, kRemoveAds);
    if (c.success) {
        // The receipt carries the store's product id, while productId on the event is the
        // catalogue id. The two must not be mixed up when a receipt is matched to a product.
        EXPECT_NE(after.receipt.find("\"ProductId\":\"com.morvane.sample.removeads\""), std::string::npos);
        EXPECT_EQ(token->Result().receipt, after.receipt);
    }
    // rfind with position 0 is a starts-with test, so it matches both "token faulted" and "token
    // faulted (slot held)". Such a token holds an exception and no result, and the after-event
    // reports the failure as Unknown.
    if (c.events.back().rfind("token faulted", 0) == 0) {
        EXPECT_TRUE(token->IsFaulted());
        EXPECT_EQ(after.errorMessage, "Unknown");
        EXPECT_THROW(token->Result(), std::exception);
    }
    // The counter moves for a success and stays at zero for any failure in the table.
    EXPECT_EQ(purchaseCount(), c.success ? 1.0f : 0.0f);
    // The next request is accepted.
    store().Script("Purchase", {Outcome::Ok(), Delivery::Inline()});
    // Answered inline, so the result can be read without running a frame. A slot left occupied by
    // the case above would give InAnotherProcess here.
    EXPECT_TRUE(IAPManager::PurchaseProduct(kRemoveAds)->Result().success);
}

// The overlay is open when the outcome arrives; the token's callbacks run while the slot is still held.
const std::vector<std::string> kSuccessEvents{"before remove_ads_forever", "after None (overlay)",
                                              "token None (slot held)"};
// Two kinds of failure are told apart. With Outcome::Ok and a "failure" entry the store answers,
// and the token carries a normal result with that error; a reason without a counterpart, such as
// PaymentDeclined, becomes Unknown. With Fault or Throws the store call itself breaks, and the
// token is faulted. Both kinds still send the after-event before the token's callbacks run.
INSTANTIATE_TEST_SUITE_P(
    Store, PurchaseOutcomeTest,
    ::testing::Values(
        // Answered inside the call: the token is finished before the test can follow it.
        PurchaseCase{"SuccessInline",
                     {Outcome::Ok(), Delivery::Inline()},
                     {"before remove_ads_forever", "after None (overlay)", "token None"},
                     true,
                     IAPError::None},
        PurchaseCase{
            "SuccessLater", {Outcome::Ok(), Delivery::AfterFrames(3)}, kSuccessEvents, true, IAPError::None},
        PurchaseCase{
            "UserCancelled",
            {Outcome::Ok({{"failure", "UserCancelled"}}), Delivery::AfterFrames(1)},
            {"before remove_ads_forever", "after UserCancelled (overlay)", "token UserCancelled (slot held)"},
            false,
            IAPError::UserCancelled},
        PurchaseCase{"ProductUnavailable",
                     {Outcome::Ok({{"failure", "ProductUnavailable"}}), Delivery::AfterFrames(1)},
                     {"before remove_ads_forever", "after ProductUnavailable (overlay)",
                      "token ProductUnavailable (slot held)"},
                     false,
                     IAPError::ProductUnavailable},
        PurchaseCase{"Duplicate",
                     {Outcome::Ok({{"failure", "DuplicateTransaction"}}), Delivery::AfterFrames(1)},
                     {"before remove_ads_forever", "after DuplicateTransaction (overlay)",
                      "token DuplicateTransaction (slot held)"},
                     false,
                     IAPError::DuplicateTransaction},
        PurchaseCase{"ExistingPending",
                     {Outcome::Ok({{"failure", "ExistingPurchasePending"}}), Delivery::AfterFrames(1)},
                     {"before remove_ads_forever", "after ExistingPurchasePending (overlay)",
                      "token ExistingPurchasePending (slot held)"},
                     false,
                     IAPError::ExistingPurchasePending},
        PurchaseCase{"PaymentDeclined",
                     {Outcome::Ok({{"failure", "PaymentDeclined"}}), Delivery::AfterFrames(1)},
                     {"before remove_ads_forever", "after Unknown (overlay)", "token Unknown (slot held)"},
                     false,
                     IAPError::Unknown},
        PurchaseCase{"StoreFault",
                     {Outcome::Fault({"store offline"}), Delivery::AfterFrames(2)},
                     {"before remove_ads_forever", "after Unknown (overlay)", "token faulted (slot held)"},
                     false,
                     IAPError::Unknown},
        PurchaseCase{"StoreThrowsAtCall",
                     {Outcome::Throws("store crashed"), Delivery::Inline()},
                     {"before remove_ads_forever", "after Unknown (overlay)", "token faulted"},
                     false,
                     IAPError::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

// There is no timeout within the 30 frames: a silent store keeps the slot occupied and the overlay
// open. The restore shows that the slot is shared between both kinds of request, and that refusing
// one neither finishes nor disturbs the pending one.
TEST_F(IAPManagerTest, AStoreThatNeverAnswersKeepsTheRequestPendingAndRefusesOthers) {
    RunUntilInitialized();
    store().Script("Purchase", {Outcome::Never(), Delivery::Inline()});
    auto token = IAPManager::PurchaseProduct(kRemoveAds);
    engine->RunFrames(30);
    EXPECT_FALSE(token->IsFinished());
    EXPECT_TRUE(IAPManager::IsInAnotherProcess());
    EXPECT_TRUE(overlayShown());
    auto refused = IAPManager::RestorePurchases();
    ASSERT_TRUE(refused->IsFinished());
    EXPECT_EQ(refused->Result().error, IAPError::InAnotherProcess);
    EXPECT_FALSE(token->IsFinished());
    EXPECT_EQ(purchaseCount(), 0.0f);
}

// A request the store never answers, and the manager's object deactivated or
// destroyed meanwhile: the request ends as failed with a log, the overlay
// closes, the slot is free, and the next request is not refused.
TEST_F(IAPManagerTest, APendingRequestWhoseManagerGoesAwayEndsAsFailedAndFreesTheSlot) {
    // Four combinations: purchase and restore, each with the manager deactivated and destroyed.
    // The trace names the combination in a failure message.
    for (bool restore : {false, true}) {
        for (bool destroy : {false, true}) {
            SCOPED_TRACE(std::string(restore ? "restore" : "purchase") +
                         (destroy ? " destroyed" : " deactivated"));
            // Each round needs a fresh engine and fresh statics, as the one before may have
            // destroyed the manager. Calling TearDown first keeps the pairs balanced with gtest's
            // own SetUp before the body and TearDown after it.
            TearDown();
            SetUp();
            RunUntilInitialized();
            store().Script(restore ? "RestorePurchases" : "Purchase", {Outcome::Never(), Delivery::Inline()});
            // Purchase and restore tokens differ in type, so the shared checks use their common
            // base. The base does not give the typed result, hence the second variable, a function
            // that holds the typed token and reads the error from it.
            std::shared_ptr<RxSystem::WaitTokenBase> token;
            std::function<IAPError()> error;
            if (restore) {
                auto t = IAPManager::RestorePurchases();
                // Writes the same event text as Follow does for a purchase, so that one comparison
                // serves both kinds further down.
                t->OnFinish([this](IAPManager::RestoreToken& r) {
                    events.push_back(std::string("token ") + IAPErrorName(r.Result().error) +
                                     (IAPManager::IsInAnotherProcess() ? " (slot held)" : ""));
                });
                token = t;
                // Call this only after HasResulted has been checked: Result throws on a faulted
                // token.
                error = [t] { return t->Result().success ? IAPError::None : t->Result().error; };
            } else {
                auto t = IAPManager::PurchaseProduct(kRemoveAds);
                Follow(t);
                token = t;
                error = [t] { return t->Result().success ? IAPError::None : t->Result().error; };
            }
            engine->RunFrames(3);
            // The premise of the round: if the request had already ended, the checks below would
            // say nothing about the manager going away.
            ASSERT_FALSE(token->IsFinished());
            ASSERT_TRUE(overlayShown());
            // Fetched while the manager still exists. After a destroy this pointer must not be
            // used again, and that branch leaves the round before SetActive.
            platform::SceneObject* object = manager()->gameObject();
            if (destroy)
                engine->Destroy(object);
            else
                object->SetActive(false);
            engine->RunFrame();

            // Stronger than IsFinished, which is not enough to read a result: the abandoned
            // request must end with a normal one and not with an exception.
            ASSERT_TRUE(token->HasResulted());
            EXPECT_EQ(error(), IAPError::Unknown);
            EXPECT_FALSE(IAPManager::IsInAnotherProcess());
            EXPECT_FALSE(overlayShown());
            const std::string what = restore ? "restore" : "purchase of remove_ads_forever";
            EXPECT_TRUE(log.Contains(
                LogLevel::Error, "IAPManager was deactivated or destroyed while a request was pending: the " +
                                     what + " ends as Unknown"));
            const std::string after = restore ? "after restore Unknown (overlay)" : "after Unknown (overlay)";
            // The last two events keep the order of an ordinary failure: first the after-event
            // with the overlay still open, then the token's callback with the slot still held. The
            // slot is released after both.
            EXPECT_EQ(events.back(), "token Unknown (slot held)");
            EXPECT_EQ(events[events.size() - 2], after);
            if (destroy) {
                // No manager is left to run it, and nothing is in another process.
                EXPECT_EQ(IAPManager::PurchaseProduct(kRemoveAds)->Result().error, IAPError::NotInitialized);
                continue;
            }
            object->SetActive(true);
            // The Never script was for the abandoned request. This call is not scripted and is
            // expected to be answered at once, so its result is read without running a frame.
            auto next = restore ? nullptr : IAPManager::PurchaseProduct(kRemoveAds);
            if (next) {
                EXPECT_TRUE(next->Result().success);
            } else {
                auto again = IAPManager::RestorePurchases();
                ASSERT_TRUE(again->HasResulted());
                EXPECT_TRUE(again->Result().success);
            }
        }
    }
}

// Two requests overlap: the first is answered after three frames, the second is refused on the
// spot. The overlay is shared and not counted per request, so the refused one's after-event hides
// it although the slot still belongs to the first.
TEST_F(IAPManagerTest, ASecondPurchaseInTheSameFrameIsRefusedAndClosesTheOverlayWhileTheFirstGoesOn) {
    RunUntilInitialized();
    store().Script("Purchase", {Outcome::Ok(), Delivery::AfterFrames(3)});
    auto first = IAPManager::PurchaseProduct(kRemoveAds);
    Follow(first);
    // A different product, so that the two before-events can be told apart in the list.
    auto second = IAPManager::PurchaseProduct("remove_ads_71");
    // Checked without running a frame: a refusal finishes inside the call.
    ASSERT_TRUE(second->IsFinished());
    EXPECT_FALSE(second->Result().success);
    EXPECT_EQ(second->Result().error, IAPError::InAnotherProcess);
    EXPECT_EQ(second->Result().errorMessage, "InAnotherProcess");
    EXPECT_EQ(log.Count("Đang trong tiến trình khác!"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Đang trong tiến trình khác!"));
    EXPECT_FALSE(overlayShown());  // closed by the refused request's after-event
    EXPECT_TRUE(IAPManager::IsInAnotherProcess());
    RunUntilDone(first);
    EXPECT_TRUE(first->Result().success);
    // The refused request's after-event closed the overlay of the one still running.
    EXPECT_EQ(events, (std::vector<std::string>{"before remove_ads_forever", "before remove_ads_71",
                                                "after InAnotherProcess (overlay)", "after None",
                                                "token None (slot held)"}));
    // One and not two: the refused request leaves the counter alone.
    EXPECT_EQ(purchaseCount(), 1.0f);
}

TEST_F(IAPManagerTest, APurchaseDuringARestoreAndARestoreDuringAPurchaseAreRefused) {
    RunUntilInitialized();
    store().Script("RestorePurchases", {Outcome::Ok(), Delivery::AfterFrames(2)});
    auto restore = IAPManager::RestorePurchases();
    auto purchase = IAPManager::PurchaseProduct(kRemoveAds);
    EXPECT_EQ(purchase->Result().error, IAPError::InAnotherProcess);
    // The restore has to finish first, or the purchase scripted next would be refused as well and
    // the second half would test nothing.
    RunUntilDone(restore);

    store().Script("Purchase", {Outcome::Ok(), Delivery::AfterFrames(2)});
    auto pending = IAPManager::PurchaseProduct(kRemoveAds);
    auto refusedRestore = IAPManager::RestorePurchases();
    ASSERT_TRUE(refusedRestore->IsFinished());
    EXPECT_FALSE(refusedRestore->Result().success);
    EXPECT_EQ(refusedRestore->Result().error, IAPError::InAnotherProcess);
    EXPECT_EQ(refusedRestore->Result().errorMessage, "InAnotherProcess");
    // A refused restore logs at Info, while a refused purchase logs at Error.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Đang trong tiến trình khác"));
    RunUntilDone(pending);
    EXPECT_TRUE(pending->Result().success);
}

// Callbacks run before the slot is released, so code that chains a purchase from a finish callback
// is turned away. It has to wait for a later frame, as the last request here does.
TEST_F(IAPManagerTest, ARequestFromTheFinishCallbackIsRefusedAndOneInALaterFrameAccepted) {
    RunUntilInitialized();
    std::shared_ptr<IAPManager::PurchaseToken> fromCallback;
    store().Script("Purchase", {Outcome::Ok(), Delivery::AfterFrames(1)});
    auto first = IAPManager::PurchaseProduct(kRemoveAds);
    first->OnFinish(
        [&](IAPManager::PurchaseToken&) { fromCallback = IAPManager::PurchaseProduct(kRemoveAds); });
    RunUntilDone(first);
    // Guards the next line: the pointer is still null if the callback did not run.
    ASSERT_TRUE(fromCallback);
    EXPECT_EQ(fromCallback->Result().error, IAPError::InAnotherProcess);
    engine->RunFrame();
    EXPECT_TRUE(IAPManager::PurchaseProduct(kRemoveAds)->Result().success);
}

TEST_F(IAPManagerTest, APurchaseBeforeTheStoreIsReadyInitialisesItFirst) {
    // Requested before the manager's own initialisation: the request initialises the store.
    auto token = IAPManager::PurchaseProduct(kRemoveAds);
    // Already counted before any frame has run, so the request did not wait for the manager's own
    // five-frame start.
    EXPECT_EQ(store().recorder().Count("Initialize"), 1u);
    EXPECT_TRUE(token->Result().success);

    // A store that cannot start ends the request as NotInitialized, a normal result.
    store().Reset();
    // A default and not a one-time script, so the failure holds for both the purchase and the
    // restore below.
    store().SetDefault("Initialize",
                       {Outcome::Ok({{"failure", "PurchasingUnavailable"}}), Delivery::Inline()});
    auto failed = IAPManager::PurchaseProduct(kRemoveAds);
    ASSERT_TRUE(failed->HasResulted());
    EXPECT_EQ(failed->Result().error, IAPError::NotInitialized);
    EXPECT_EQ(failed->Result().errorMessage, "NotInitialized");
    // Counted since the Reset, which also dropped the earlier successful purchase. The store must
    // not be asked to sell once its initialisation has failed.
    EXPECT_EQ(store().recorder().Count("Purchase"), 0u);
    auto restore = IAPManager::RestorePurchases();
    ASSERT_TRUE(restore->HasResulted());
    EXPECT_EQ(restore->Result().error, IAPError::NotInitialized);
    EXPECT_FALSE(IAPManager::IsInAnotherProcess());
}

TEST_F(IAPManagerTest, AServiceIdMissingAtTheRequestEndsItAsNotInitializedAndFreesTheSlot) {
    RunUntilInitialized();
    // The id is looked up anew at each request, so changing the field after a good start is enough
    // to break the requests, and putting it back is enough to repair them.
    manager()->iapServiceId = "missing";
    auto token = IAPManager::PurchaseProduct(kRemoveAds);
    engine->RunFrame();
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result().error, IAPError::NotInitialized);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find iap service with id: missing"));
    EXPECT_FALSE(IAPManager::IsInAnotherProcess());
    auto restore = IAPManager::RestorePurchases();
    ASSERT_TRUE(restore->HasResulted());
    EXPECT_EQ(restore->Result().error, IAPError::NotInitialized);
    // The queries answer neutrally.
    EXPECT_EQ(IAPManager::GetPrice(kRemoveAds), -1);
    EXPECT_EQ(IAPManager::GetPriceText(kRemoveAds), "");
    manager()->iapServiceId = "store";
    EXPECT_TRUE(IAPManager::PurchaseProduct(kRemoveAds)->Result().success);
}

class InactiveManagerTest : public PurchaseFixture {
protected:
    void SetUp() override {
        managerActive = false;  // as in the first scene, before the start-up sequence activates it
        PurchaseFixture::SetUp();
    }
};

// Without an active manager a request must not be queued: it ends at once with a normal result,
// the slot stays free, and nothing is replayed after activation. The caller has to ask again, as
// the last line does.
TEST_F(InactiveManagerTest, ARequestBeforeActivationFailsAtOnceAndTheNextOneAfterActivationRuns) {
    auto token = IAPManager::PurchaseProduct(kRemoveAds);
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result().error, IAPError::NotInitialized);
    EXPECT_FALSE(IAPManager::IsInAnotherProcess());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "IAPManager is not active, the request ends as NotInitialized"));
    auto restore = IAPManager::RestorePurchases();
    ASSERT_TRUE(restore->HasResulted());
    EXPECT_EQ(restore->Result().error, IAPError::NotInitialized);

    platform::SceneObject* object = nullptr;
    // The argument true includes inactive objects, without which the search would miss this
    // manager. The ASSERT after the loop covers an empty search.
    for (auto* m : engine->FindObjectsOfType<IAPManager>(true)) object = m->gameObject();
    ASSERT_NE(object, nullptr);
    object->SetActive(true);
    RunUntilInitialized();
    EXPECT_TRUE(IAPManager::PurchaseProduct(kRemoveAds)->Result().success);
}

// --- restore

TEST_F(IAPManagerTest, RestoreGivesBackTheOwnedProductsByTheirCatalogueIds) {
    RunUntilInitialized();
    // Makes the product owned, so that the restore has something to give back. The purchase is
    // answered inline and needs no frames.
    ASSERT_TRUE(IAPManager::PurchaseProduct(kRemoveAds)->Result().success);
    store().Script("RestorePurchases", {Outcome::Ok(), Delivery::AfterFrames(2)});
    auto token = IAPManager::RestorePurchases(ParametersWhereReason::Create("settings", "restore"));
    EXPECT_TRUE(overlayShown());
    RunUntilDone(token);
    EXPECT_TRUE(token->Result().success);
    // The catalogue id and not the store's id: the service translates what the store returns
    // before it fills the result.
    EXPECT_EQ(token->Result().listProductId, (std::vector<std::string>{kRemoveAds}));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(events.back(), "after restore None (overlay)");
}

// Differs from a purchase on purpose of the contract: the same kind of store fault leaves a
// purchase token faulted, but a restore token carries a normal result with Unknown. Code waiting
// for a restore can therefore read Result without catching. No token entry appears in the events
// because the test attaches no callback.
TEST_F(IAPManagerTest, AFaultedRestoreEndsWithANormalUnknownResult) {
    RunUntilInitialized();
    store().Script("RestorePurchases", {Outcome::Fault({"offline"}), Delivery::AfterFrames(1)});
    auto token = IAPManager::RestorePurchases();
    RunUntilDone(token);
    EXPECT_FALSE(token->IsFaulted());
    EXPECT_FALSE(token->Result().success);
    EXPECT_EQ(token->Result().error, IAPError::Unknown);
    EXPECT_EQ(token->Result().errorMessage, "Unknown");
    EXPECT_EQ(events, (std::vector<std::string>{"before restore", "after restore Unknown (overlay)"}));
}

// --- parameters, switch, passive purchases, queries

TEST_F(IAPManagerTest, WhereAndReasonTravelOnTheEventsAndEmptyOnesAreLeftOut) {
    RunUntilInitialized();
    std::vector<BeforePurchaseInfo> before;
    auto h = RxSystem::Subscribe(IAPManager::onBeforePurchase,
                                 [&](const BeforePurchaseInfo& i) { before.push_back(i); });
    IAPManager::PurchaseProduct(kRemoveAds, "shop", "");
    engine->RunFrame();
    IAPManager::PurchaseProduct(kRemoveAds, "", "");
    // An ASSERT, because both entries are indexed below.
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].where(), "shop");
    EXPECT_EQ(before[0].reason(), std::nullopt);
    // "shop" with an empty reason leaves one entry, not two with an empty text. With both empty
    // there is no map at all, so parameters must be tested before it is dereferenced.
    EXPECT_EQ(before[0].parameters->size(), 1u);
    EXPECT_FALSE(before[1].parameters.has_value());
    EXPECT_EQ(afterPurchases[0].where(), "shop");
    BeforePurchaseInfo written;
    // Works on an info without parameters: the setter creates the map, which the insert below then
    // relies on.
    written.set_reason("promo");
    EXPECT_EQ(written.reason(), "promo");
    // Stores a number under a key that is expected to hold text. The getter must answer nullopt
    // and not throw.
    written.parameters->insert_or_assign("where", 3.0);
    EXPECT_EQ(written.where(), std::nullopt);  // not a text
}

TEST_F(IAPManagerTest, SwitchingServicesChecksTheIdAndInitialisesTheNewOne) {
    // A single space is refused like an empty id, before any lookup.
    IAPManager::SwitchIapService(" ");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot switch iap service because iapServiceId is empty"));
    IAPManager::SwitchIapService("other");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot switch iap service because cannot find iapService with id: other"));
    // Neither refused switch may touch the selection, so the service in use stays the same.
    EXPECT_EQ(manager()->iapServiceId, "store");
    // Before the initialisation began, a switch only selects.
    IAPManager::SwitchIapService("store");
    EXPECT_EQ(store().recorder().Count("Initialize"), 0u);
    RunUntilInitialized();
    store().Reset();  // the store forgets it was started
    IAPManager::SwitchIapService("store");
    // The id did not change, yet the store is started again: after the start-up a switch
    // initialises a service that is not initialised, even when it is already selected.
    EXPECT_EQ(store().recorder().Count("Initialize"), 1u);
}

TEST_F(IAPManagerTest, APurchaseTheStoreCompletesByItselfReachesThePassiveStream) {
    RunUntilInitialized();
    // The store reports its own product id. The passive event must carry both ids, the catalogue
    // id being found from the store's one.
    store().SimulatePendingPurchase(kRemoveAdsSlug, Delivery::AfterFrames(1));
    engine->RunFrames(3);
    ASSERT_EQ(passive.size(), 1u);
    EXPECT_EQ(passive[0].productId, kRemoveAds);
    EXPECT_EQ(passive[0].productSlug, kRemoveAdsSlug);
    // The pointer form of any_cast gives null on a type mismatch and does not throw, so the ASSERT
    // can report it.
    const auto* purchase = std::any_cast<platform::sdk::StorePurchase>(&passive[0].purchaseEventArgs);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->productId, kRemoveAdsSlug);
    EXPECT_TRUE(afterPurchases.empty());  // no request took part
    // The counter belongs to requested purchases, so one that the store completes by itself does
    // not raise it.
    EXPECT_EQ(purchaseCount(), 0.0f);
}

TEST_F(IAPManagerTest, QueriesForwardToTheServiceWhichPrefersTheStoresPrices) {
    // Before the store is up, the catalogue answers.
    EXPECT_EQ(IAPManager::GetPriceText(kRemoveAds), "2.99$");
    // Compared with a tolerance of a few float steps, since 2.99 has no exact binary form.
    EXPECT_FLOAT_EQ(IAPManager::GetPrice(kRemoveAds), 2.99f);
    EXPECT_EQ(IAPManager::GetCurrencyUnit(), "$");
    EXPECT_EQ(IAPManager::GetIsoCurrencyCode(kRemoveAds), "USD");
    // The id is given in capitals and still found, so the catalogue lookup ignores case.
    EXPECT_EQ(IAPManager::GetProductSlug("REMOVE_ADS_FOREVER"), kRemoveAdsSlug);
    EXPECT_EQ(IAPManager::GetProductCategory(kRemoveAds), "remove_ads");
    RunUntilInitialized();
    // The text now has the store's form, "$2.99", where the catalogue gave "2.99$" above. The next
    // product also shows its symbol first with the same arguments, so the position of the symbol
    // alone does not tell where a price came from.
    EXPECT_EQ(IAPManager::GetPriceText(kRemoveAds, true, true), "$2.99");
    // A product the store does not sell keeps the catalogue's price.
    EXPECT_EQ(IAPManager::GetPriceText("remove_ads_47", true, true), "$0.99");
    EXPECT_FLOAT_EQ(IAPManager::GetPrice("remove_ads_47"), 0.99f);
}

}  // namespace
}  // namespace Morvane::IAPSystem::testing
