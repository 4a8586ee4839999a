// Store answers from the store's own thread: a purchase completed there and a
// purchase the store completes by itself reach the streams and the token on
// the main thread.

#include <chrono>
#include <thread>

#include "tests/services/purchase/PurchaseFixture.h"

namespace Morvane::IAPSystem::testing {
namespace {

using namespace std::chrono_literals;
using platform::sdk::Delivery;
using platform::sdk::Outcome;

// Adds a wait in real time: FromWorker() delays run on the real clock, so stepping frames alone
// could use up the bound before the worker answers.
class PurchaseThreadedTest : public PurchaseFixture {
protected:
    // Frames, with short real pauses, until `done` (bounded).
    template <class F>
    bool RunFramesUntil(F done) {
        // 2500 rounds with a pause of 2 ms give the worker at least five seconds.
        for (int i = 0; i < 2500 && !done(); ++i) {
            engine->RunFrame();
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more after the loop, so a condition met by the very last frame still counts.
        return done();
    }
};

TEST_F(PurchaseThreadedTest, APurchaseCompletedOnTheStoresThreadFinishesOnTheMainThread) {
    RunUntilInitialized();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    // Written without a lock: this callback and the token's are both expected on the main thread,
    // which is exactly what the recorded ids check.
    auto h = RxSystem::Subscribe(IAPManager::onAfterPurchase, [&](const AfterPurchaseInfo&) {
        threads.push_back(std::this_thread::get_id());
    });
    store().Script("Purchase", {Outcome::Ok(), Delivery::FromWorker(5ms)});
    auto token = IAPManager::PurchaseProduct(kRemoveAds);
    token->OnFinish([&](IAPManager::PurchaseToken&) { threads.push_back(std::this_thread::get_id()); });
    ASSERT_TRUE(RunFramesUntil([&] { return token->IsFinished(); }));
    EXPECT_TRUE(token->Result().success);
    // Two entries, one from the stream and one from the token. The comparison would also catch a
    // callback that ran twice or not at all.
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(purchaseCount(), 1.0f);

    store().Script("Purchase", {Outcome::Fault({"connection reset"}), Delivery::FromWorker(2ms)});
    auto faulted = IAPManager::PurchaseProduct(kRemoveAds);
    ASSERT_TRUE(RunFramesUntil([&] { return faulted->IsFinished(); }));
    EXPECT_TRUE(faulted->IsFaulted());
    // The two ways of learning the outcome differ for a store fault: the token is faulted, while
    // the stream carries an ordinary record with the error Unknown.
    EXPECT_EQ(afterPurchases.back().error, IAPError::Unknown);
    // Still 1 from the first purchase: the faulted one is not counted.
    EXPECT_EQ(purchaseCount(), 1.0f);
}

TEST_F(PurchaseThreadedTest, APassivePurchaseFromTheStoresThreadReachesTheStreamOnTheMainThread) {
    RunUntilInitialized();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id seenOn;
    auto h = RxSystem::Subscribe(IAPManager::onProcessPurchasePassive,
                                 [&](const OnProcessPurchaseData&) { seenOn = std::this_thread::get_id(); });
    store().SimulatePendingPurchase(kRemoveAdsSlug, Delivery::FromWorker(2ms));
    // Waits on the fixture's own recorder, which listens to the same stream as the subscription
    // above.
    ASSERT_TRUE(RunFramesUntil([&] { return !passive.empty(); }));
    // The store reported the slug; the stream carries the product id it was translated to.
    EXPECT_EQ(passive[0].productId, kRemoveAds);
    EXPECT_EQ(seenOn, mainThread);
}

}  // namespace
}  // namespace Morvane::IAPSystem::testing
