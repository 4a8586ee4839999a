// The backend bootstrap and the push listener when the SDKs answer from
// their own threads: the check's task ends on a worker, its continuation logs
// there, and the bootstrap still finishes on the main thread; push events
// arrive on workers and are only logged. Waits are short and bounded.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sdk/SdkDelivery.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "platform/sdk/push/SimulatedPushMessagingSdk.h"
#include "tests/services/ServicesFixture.h"

using namespace Morvane::BackendSystem;
using namespace std::chrono_literals;
using platform::LogLevel;
using platform::sdk::Delivery;
using platform::sdk::Outcome;

namespace {

class BackendThreadedTest : public servicestest::ServicesTest {
protected:
    // Runs frames until `done` holds or two seconds of real time have passed.
    template <class Done>
    bool RunFramesUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + 2s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            engine->RunFrame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Waits (without frames) until the log holds `text`, for two seconds at most.
    bool WaitForLog(const std::string& text) {
        const auto limit = std::chrono::steady_clock::now() + 2s;
        while (!log.Contains(text)) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
};

TEST_F(BackendThreadedTest, ACheckAnsweredOnAWorkerFinishesTheBootstrapOnTheMainThread) {
    StartDispatcher();
    platform::sdk::SimulatedBackendSdk::Get().Script("CheckAndFixDependenciesAsync",
                                                     {Outcome::Ok(), Delivery::FromWorker(5ms)});
    BackendManager* manager = BackendManager::Instance();
    std::atomic<bool> onMain{false};
    const std::thread::id mainThread = std::this_thread::get_id();
    manager->wtInit->OnFinish([&](auto&) { onMain = std::this_thread::get_id() == mainThread; });
    ASSERT_TRUE(RunFramesUntil([&] { return manager->wtInit->IsFinished(); }));
    EXPECT_EQ(manager->InitStatus(), InitStatus::InitSuccess);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(WaitForLog("<color=green>Backend dependencies are available</color>"));
}

TEST_F(BackendThreadedTest, TheContinuationNamesAnUnusableStatusWhichFailsTheBootstrap) {
    StartDispatcher();
    auto& sdk = platform::sdk::SimulatedBackendSdk::Get();
    sdk.Script("CheckAndFixDependenciesAsync",
               {Outcome::Ok("UnavailableUpdating"), Delivery::FromWorker(2ms)});
    BackendManager* manager = BackendManager::Instance();
    ASSERT_TRUE(RunFramesUntil([&] { return manager->wtInit->IsFinished(); }));
    EXPECT_EQ(manager->InitStatus(), InitStatus::InitFailed);
    EXPECT_TRUE(
        WaitForLog("<color=red>Could not resolve all backend dependencies: UnavailableUpdating</color>"));
}

TEST_F(BackendThreadedTest, AFaultFromAWorkerEndsAsFailedWithTheTaskMessage) {
    StartDispatcher();
    auto& sdk = platform::sdk::SimulatedBackendSdk::Get();
    sdk.Script("CheckAndFixDependenciesAsync",
               {Outcome::Fault({"no play services"}), Delivery::FromWorker()});
    BackendManager* manager = BackendManager::Instance();
    ASSERT_TRUE(RunFramesUntil([&] { return manager->wtInit->IsFinished(); }));
    EXPECT_EQ(manager->wtInit->Result(), InitStatus::InitFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "BackendManager init failed: CheckAndFixDependenciesAsync faulted: "
                             "One or more errors occurred. (no play services)"));
}

TEST_F(BackendThreadedTest, PushEventsFromWorkersAreLogged) {
    ASSERT_TRUE(Load("Boot", R"({ "objects": [
        { "id": 1, "name": "Push", "components": [ { "type": "CloudMessagingManager" } ] } ] })"));
    engine->RunFrame();
    auto& push = platform::sdk::SimulatedPushMessagingSdk::Get();
    push.SimulateToken("worker-token", Delivery::FromWorker());
    push.SimulateMessage({"worker-sender", "m1"}, Delivery::FromWorker(3ms));
    push.SimulateMessage({"second-sender", "m2"}, Delivery::FromWorker());
    // The delayed message waits for virtual time: frames release it to a worker.
    for (int i = 0; i < 10 && platform::sdk::PendingWorkerDeliveries() > 0; ++i) engine->RunFrame();
    EXPECT_TRUE(WaitForLog("Received Registration Token"));
    EXPECT_TRUE(WaitForLog("Received a new message from: worker-sender"));
    EXPECT_TRUE(WaitForLog("Received a new message from: second-sender"));
    for (const std::string& text : log.Texts())
        EXPECT_EQ(text.find("worker-token"), std::string::npos) << text;
}

}  // namespace
