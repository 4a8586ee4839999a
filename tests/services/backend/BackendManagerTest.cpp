// The backend bootstrap on the virtual clock: the manager made by the first
// Instance read, the outcomes of the dependency check, a second manager in a
// later scene, the search for the SDK's exception in nested aggregates, and
// the push listener's logs.

#include <gtest/gtest.h>

#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "platform/sdk/push/SimulatedPushMessagingSdk.h"
#include "services/backend/BackendExceptionUtility.h"
#include "tests/services/ServicesFixture.h"

using namespace Morvane::BackendSystem;
using platform::LogLevel;
using platform::sdk::CallScript;
using platform::sdk::Delivery;
using platform::sdk::Outcome;
using platform::sdk::SimulatedBackendSdk;

namespace {

// Checks how the backend manager starts, fails and survives scene changes, how an SDK exception is
// found inside nested aggregates, and how the push listener logs. The manager tests script the
// dependency check first, then read Instance, which creates the manager and starts the check, and
// then run frames until the answer is seen. The status, the wait token, the app and the SDK's call
// records must agree at each stage. The exception tests use no fixture, as the search works on
// plain exception objects.
class BackendManagerTest : public servicestest::ServicesTest {};

TEST_F(BackendManagerTest, TheFirstInstanceReadMakesTheManagerWhoseCheckIsUnderWayWhenTheReadReturns) {
    StartDispatcher();
    // Has to come before the first Instance read, because that read already sends the check to the
    // SDK.
    SimulatedBackendSdk::Get().Script("CheckAndFixDependenciesAsync",
                                      {Outcome::Ok(), Delivery::AfterFrames(3)});
    BackendManager* manager = BackendManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "BackendManager");
    EXPECT_EQ(manager->InitStatus(), InitStatus::Initing);
    EXPECT_EQ(BackendManager::Instance(), manager);  // no second object
    EXPECT_EQ(SimulatedBackendSdk::Get().recorder().Count("CheckAndFixDependenciesAsync"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "BackendManager init..."));

    // Counts the callbacks, so that both an early finish and a repeated one would show.
    int finished = 0;
    manager->wtInit->OnFinish([&](auto& token) {
        ++finished;
        EXPECT_EQ(token.Result(), InitStatus::InitSuccess);
    });
    // Answered in the fourth frame (after the routines), seen in the fifth.
    engine->RunFrames(4);
    EXPECT_EQ(finished, 0);
    // The app must stay null until the check has succeeded, so a null here tells callers that the
    // backend isn't ready.
    EXPECT_EQ(BackendManager::App(), nullptr);
    engine->RunFrame();
    EXPECT_EQ(manager->InitStatus(), InitStatus::InitSuccess);
    EXPECT_EQ(finished, 1);
    ASSERT_NE(BackendManager::App(), nullptr);
    EXPECT_EQ(BackendManager::App()->name, "[DEFAULT]");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=green>BackendManager init success</color>"));
    // Kept across loads, and never checked again.
    ASSERT_TRUE(Load("Next", R"({ "objects": [] })"));
    engine->RunFrames(2);
    EXPECT_EQ(BackendManager::Instance(), manager);
    EXPECT_EQ(SimulatedBackendSdk::Get().recorder().Count("CheckAndFixDependenciesAsync"), 1u);
}

TEST_F(BackendManagerTest, AStatusOtherThanAvailableFailsTheCheckAndKeepsNoApp) {
    StartDispatcher();
    // The task itself succeeds and carries a bad status as its result, so this covers the status
    // test and not the handling of a faulted task.
    SimulatedBackendSdk::Get().Script("CheckAndFixDependenciesAsync",
                                      {Outcome::Ok("UnavailableMissing"), Delivery::AfterFrames(1)});
    BackendManager* manager = BackendManager::Instance();
    // With a delay of 1 the answer is seen in the third frame, by the same count as above, where a
    // delay of 3 is seen in the fifth.
    engine->RunFrames(3);
    EXPECT_EQ(manager->InitStatus(), InitStatus::InitFailed);
    ASSERT_TRUE(manager->wtInit->HasResulted());
    EXPECT_EQ(manager->wtInit->Result(), InitStatus::InitFailed);
    EXPECT_EQ(manager->backendApp, nullptr);
    // The app is not even requested from the SDK after a bad status.
    EXPECT_EQ(SimulatedBackendSdk::Get().recorder().Count("DefaultInstance"), 0u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "BackendManager init failed: dependency status is not available: UnavailableMissing"));
}

TEST_F(BackendManagerTest, ASecondManagerInALaterSceneDestroysItsOwnObject) {
    ASSERT_TRUE(Load("First", R"({ "objects": [ { "id": 1, "name": "Backend", "components": [
        { "type": "BackendManager" } ] } ] })"));
    engine->RunFrame();
    BackendManager* first = BackendManager::Instance();
    // The name shows that Instance returned the manager placed in the scene; one made on demand
    // would be called BackendManager.
    ASSERT_EQ(first->gameObject()->name(), "Backend");
    ASSERT_EQ(first->InitStatus(), InitStatus::InitSuccess);
    // Kept to compare identity later: a replaced token would strand code that is already waiting
    // on the first one.
    auto token = first->wtInit;
    ASSERT_TRUE(Load("Second", R"({ "objects": [ { "id": 1, "name": "Backend Again", "components": [
        { "type": "BackendManager" } ] } ] })"));
    engine->RunFrame();
    EXPECT_EQ(engine->Find("Backend Again"), nullptr);
    EXPECT_EQ(BackendManager::Instance(), first);
    EXPECT_EQ(first->InitStatus(), InitStatus::InitSuccess);
    EXPECT_EQ(first->wtInit, token);
    // The second manager must give way before it starts a check of its own.
    EXPECT_EQ(SimulatedBackendSdk::Get().recorder().Count("CheckAndFixDependenciesAsync"), 1u);
}

// A chain of `levels` aggregates with `innermost` at the bottom, counted as
// the searched aggregate's inner exceptions being level 1.
platform::AggregateException Nested(int levels, std::exception_ptr innermost) {
    std::exception_ptr current = std::move(innermost);
    // Runs levels - 1 times. For 1 the innermost exception sits directly in the returned
    // aggregate; for 3 two aggregates are wrapped around it first. Each layer puts an unrelated
    // exception in front, so the search has to step past a mismatch.
    for (int i = 1; i < levels; ++i)
        current = std::make_exception_ptr(
            platform::AggregateException({std::make_exception_ptr(std::runtime_error("other")), current}));
    return platform::AggregateException({std::make_exception_ptr(std::runtime_error("first")), current});
}

// A catch clause for the SDK's exception would accept this type as well, which makes it the probe
// for an exact type match.
class DerivedBackendException : public platform::sdk::BackendException {
public:
    using BackendException::BackendException;
};

TEST(BackendExceptionUtility, FindsTheSdkExceptionDownToLevel51OfNestedAggregates) {
    auto sdk = std::make_exception_ptr(platform::sdk::BackendException("sdk"));
    struct Case {
        int level;
        bool found;
    };
    // The pair 51 and 52 pins the depth limit; beyond it the search gives up and returns null.
    for (Case c :
         {Case{1, true}, Case{2, true}, Case{50, true}, Case{51, true}, Case{52, false}, Case{60, false}}) {
        std::exception_ptr found = BackendExceptionUtility::GetBackendException(Nested(c.level, sdk));
        EXPECT_EQ(found != nullptr, c.found) << "level " << c.level;
        if (found) {
            // Two exception pointers are equal when they refer to the same exception object, so
            // the search must hand back the one it found and not a copy.
            EXPECT_EQ(found, sdk) << "level " << c.level;
        }
    }
}

TEST(BackendExceptionUtility, OnlyTheSdkTypeItselfCountsAndTheFirstMatchWins) {
    auto derived = std::make_exception_ptr(DerivedBackendException("derived"));
    EXPECT_EQ(BackendExceptionUtility::GetBackendException(platform::AggregateException({derived})), nullptr);
    auto a = std::make_exception_ptr(platform::sdk::BackendException("a"));
    auto b = std::make_exception_ptr(platform::sdk::BackendException("b"));
    // The first inner exception is an aggregate holding `a`: found before `b`.
    platform::AggregateException outer(
        {std::make_exception_ptr(platform::AggregateException({derived, a})), b});
    // The search goes into the first aggregate, skips the derived exception and finds a at level
    // 2, although b lies higher at level 1. A search level by level would return b.
    EXPECT_EQ(BackendExceptionUtility::GetBackendException(outer), a);
    EXPECT_EQ(BackendExceptionUtility::GetBackendException(platform::AggregateException({})), nullptr);
}

TEST_F(BackendManagerTest, ThePushListenerLogsTheTokenArrivalWithoutItsValueAndEachSender) {
    ASSERT_TRUE(Load("Boot", R"({ "objects": [
        { "id": 1, "name": "Push", "components": [ { "type": "CloudMessagingManager" } ] },
        { "id": 2, "name": "Push Again", "components": [ { "type": "CloudMessagingManager" } ] } ] })"));
    engine->RunFrame();
    auto& push = platform::sdk::SimulatedPushMessagingSdk::Get();
    EXPECT_EQ(engine->Find("Push Again"), nullptr);
    // One subscription for each event although the scene holds two listeners. If the duplicate had
    // subscribed as well, each message would be logged twice.
    EXPECT_EQ(push.recorder().Count("AddTokenReceived"), 1u);
    EXPECT_EQ(push.recorder().Count("AddMessageReceived"), 1u);
    push.SimulateToken("secret-token-123");
    push.SimulateMessage({"sender-42", "m1"}, Delivery::AfterFrames(1));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Received Registration Token"));
    // The message is delayed by a frame and no frame has run yet, while the token was delivered at
    // once.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Received a new message from: sender-42"));
    engine->RunFrames(2);
    EXPECT_EQ(log.Count("Received a new message from: sender-42"), 1);
    // Goes through the texts of all levels, so the token's value can't slip into a warning or an
    // error either.
    for (const std::string& text : log.Texts())
        EXPECT_EQ(text.find("secret-token-123"), std::string::npos) << text;
    // The listener outlives scene loads.
    ASSERT_TRUE(Load("Next", R"({ "objects": [] })"));
    EXPECT_NE(CloudMessagingManager::Instance(), nullptr);
}

}  // namespace
