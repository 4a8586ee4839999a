// The kit the simulated SDKs share, on the main thread: each scripted outcome,
// inline and frame deliveries, the call record's exact types, settings from
// engine data, and the reset.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/analytics/SimulatedAnalyticsSdk.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"

using namespace platform;
using namespace platform::sdk;

namespace {

// Scripts the simulated backend and checks the tasks, exceptions and call records that come back,
// with the analytics SDK used for argument types. A call takes the next scripted answer in the
// order they were added and falls back to the default once the queue is empty. Answers without a
// delivery arrive inline, while frame deliveries move only as an Engine runs frames. The
// simulators are shared by the whole process, so the reset on both sides of each test keeps
// scripts and records from leaking; the reference held here stays valid across it.
class SdkKit : public ::testing::Test {
protected:
    void SetUp() override { SimulatedSdks::ResetAll(); }
    void TearDown() override { SimulatedSdks::ResetAll(); }
    SimulatedBackendSdk& backend = SimulatedBackendSdk::Get();
};

// An exception_ptr can only be read by throwing it again, so this unpacks in two levels: the
// aggregate, then each inner exception in order. The task must be faulted, as rethrowing a null
// pointer is undefined. An inner exception of another type than BackendException is not caught and
// ends the test.
std::vector<std::string> InnerMessages(const Task& task) {
    std::vector<std::string> out;
    try {
        std::rethrow_exception(task.Exception());
    } catch (const AggregateException& e) {
        for (const auto& inner : e.InnerExceptions()) {
            try {
                std::rethrow_exception(inner);
            } catch (const BackendException& x) {
                out.push_back(x.what());
            }
        }
    }
    return out;
}

TEST_F(SdkKit, EachOutcomeEndsTheTaskItsWay) {
    // Unscripted: Ok inline with the SDK's default value.
    TaskOf<DependencyStatus> plain = BackendSdk::Instance().CheckAndFixDependenciesAsync();
    ASSERT_TRUE(plain.IsCompleted());
    EXPECT_EQ(plain.Result(), DependencyStatus::Available);

    // Six answers are queued here, and each call below takes exactly one, so the calls must stay
    // in this order. The text in Ok is the name of a status value, turned into the enum when the
    // call answers.
    backend.Script("CheckAndFixDependenciesAsync", {Outcome::Ok("UnavailableMissing"), {}});
    backend.Script("CheckAndFixDependenciesAsync", {Outcome::Fault({"first", "second"}), {}});
    backend.Script("CheckAndFixDependenciesAsync", {Outcome::Canceled(), {}});
    backend.Script("CheckAndFixDependenciesAsync", {Outcome::Never(), {}});
    backend.Script("CheckAndFixDependenciesAsync", {Outcome::Throws("refused"), {}});
    backend.Script("CheckAndFixDependenciesAsync", {Outcome::Ok("NoSuchStatus"), {}});

    EXPECT_EQ(backend.CheckAndFixDependenciesAsync().Result(), DependencyStatus::UnavailableMissing);
    auto faulted = backend.CheckAndFixDependenciesAsync();
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_EQ(InnerMessages(faulted), (std::vector<std::string>{"first", "second"}));
    EXPECT_THROW(faulted.Result(), AggregateException);
    auto canceled = backend.CheckAndFixDependenciesAsync();
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_THROW(canceled.Result(), OperationCanceled);
    auto never = backend.CheckAndFixDependenciesAsync();
    EXPECT_EQ(never.Status(), TaskStatus::Running);
    // Asking a pending task for its result throws here instead of blocking, which would hang the
    // test as no answer will come.
    EXPECT_THROW(never.Result(), std::logic_error);
    // This outcome leaves through the call itself, so there is no task to inspect, unlike the
    // faulted one above.
    EXPECT_THROW(backend.CheckAndFixDependenciesAsync(), BackendException);
    // A value the SDK cannot read faults the task instead of crashing the caller.
    EXPECT_TRUE(backend.CheckAndFixDependenciesAsync().IsFaulted());
    // The queue is used up: back to the default.
    EXPECT_EQ(backend.CheckAndFixDependenciesAsync().Result(), DependencyStatus::Available);
    // One unscripted call, six scripted ones and the last default make 8. The call that threw is
    // counted too, and so is the first, which went through BackendSdk::Instance().
    EXPECT_EQ(backend.recorder().Count("CheckAndFixDependenciesAsync"), 8u);
    // The never-answered task is still pending after all of that.
    EXPECT_FALSE(never.IsCompleted());
}

TEST_F(SdkKit, FrameDeliveryAnswersOnTheMainThreadAfterTheFrames) {
    Engine engine;
    // AfterFrames(n) lets n whole frames pass and answers in the one after: 3 means the fourth
    // RunFrame, 0 the first.
    backend.SetDefault("CheckAndFixDependenciesAsync", {Outcome::Ok(), Delivery::AfterFrames(3)});
    auto task = backend.CheckAndFixDependenciesAsync();
    // A scripted answer goes before the default for one call, so this later request finishes first
    // and the queue is not held up by the slower one.
    backend.Script("CheckAndFixDependenciesAsync", {Outcome::Ok(), Delivery::AfterFrames(0)});
    auto next = backend.CheckAndFixDependenciesAsync();
    EXPECT_EQ(PendingFrameDeliveries(), 2u);
    engine.RunFrame();
    EXPECT_TRUE(next.IsCompleted());
    EXPECT_FALSE(task.IsCompleted());
    engine.RunFrames(2);
    EXPECT_FALSE(task.IsCompleted());
    engine.RunFrame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), DependencyStatus::Available);
    EXPECT_EQ(PendingFrameDeliveries(), 0u);
}

TEST_F(SdkKit, RecorderKeepsExactArgumentTypesAndOrder) {
    auto& analytics = SimulatedAnalyticsSdk::Get();
    AnalyticsSdk& sdk = AnalyticsSdk::Instance();
    // The explicit types choose the overload. A bare 5 would always be an int and the long case
    // would go untested.
    sdk.LogEvent("e", "p", std::int32_t{5});
    sdk.LogEvent("e", "p", std::int64_t{5});
    sdk.LogEvent("e", "p", 5.0);
    sdk.LogEvent("e", "p", std::string("5"));
    sdk.LogEvent("e",
                 {Parameter("a", std::int64_t{1}), Parameter("b", 2.5), Parameter("c", std::string("x"))});
    auto calls = analytics.recorder().Calls("LogEvent");
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].args, (std::vector<Arg>{std::string("e"), std::string("p"), std::int32_t{5}}));
    // Both records hold the value 5, but the argument's type is part of the comparison.
    EXPECT_NE(calls[0].args, calls[1].args);  // an int is not a long
    EXPECT_EQ(calls[1].args[2], Arg(std::int64_t{5}));
    EXPECT_EQ(calls[2].args[2], Arg(5.0));
    EXPECT_EQ(calls[3].args[2], Arg(std::string("5")));
    // The text form keeps the types apart as well, marking long and double, and shows the
    // parameters under their names.
    EXPECT_EQ(calls[4].ToString(), "LogEvent(\"e\", {\"a\": long 1, \"b\": double 2.500000, \"c\": \"x\"})");
    // A Secret argument is masked in the text, so its value does not appear in a printed record.
    EXPECT_EQ(CallRecord({"Key", {Secret{"abc"}}}).ToString(), "Key(***)");
}

TEST_F(SdkKit, SettingsFromEngineDataScriptCallsAndNameTheBadField) {
    // An array in the settings becomes a queue, just like repeated Script calls: the first call
    // faults, the second answers with the named status.
    SimulatedSdks::ApplySettings(nlohmann::json::parse(R"({
        "backend": {"calls": {"CheckAndFixDependenciesAsync": [
            {"outcome": "fault", "faults": ["down"]},
            {"outcome": "ok", "value": "UnavailableOther"}]}}
    })"));
    EXPECT_TRUE(backend.CheckAndFixDependenciesAsync().IsFaulted());
    EXPECT_EQ(backend.CheckAndFixDependenciesAsync().Result(), DependencyStatus::UnavailableOther);

    // Each message starts with the path to the bad field, so the exact text is compared. The large
    // numbers test the range check before any narrowing: 4294967297 is 2^32 + 1 and would turn
    // into 1 in 32 bits, and 18446744073709551615 would turn into -1 as a signed 64-bit number.
    // Unknown keys are rejected with the list of known ones rather than ignored.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"nosuch": {}})", "unknown simulated SDK \"nosuch\""},
        {R"({"backend": {"calls": {"DefaultInstance": {"outcome": "maybe"}}}})",
         "backend.DefaultInstance: unknown outcome \"maybe\" (one of \"ok\", \"fault\", \"throw\", "
         "\"canceled\" or \"never\")"},
        {R"({"backend": {"calls": {"DefaultInstance": {"outcome": 5}}}})",
         "backend.DefaultInstance: \"outcome\" must be a text"},
        {R"({"backend": {"calls": {"DefaultInstance": {"delivery": "frames", "frames": -1}}}})",
         "backend.DefaultInstance: \"frames\" must be a whole number from 0 to 1000000"},
        {R"({"backend": {"calls": {"DefaultInstance": {"delivery": "frames", "frames": 4294967297}}}})",
         "backend.DefaultInstance: \"frames\" must be a whole number from 0 to 1000000"},
        // 2^63 / 1e6 milliseconds and more overflow a signed count of nanoseconds.
        {R"({"backend": {"calls": {"DefaultInstance": {"delivery": "worker", "delayMs": 9223372036855}}}})",
         "backend.DefaultInstance: \"delayMs\" must be a whole number from 0 to 3600000"},
        {R"({"backend": {"calls": {"DefaultInstance": {"delivery": "worker", "delayMs": 18446744073709551615}}}})",
         "backend.DefaultInstance: \"delayMs\" must be a whole number from 0 to 3600000"},
        {R"({"backend": {"calls": {"DefaultInstance": {"delivery": "post"}}}})",
         "backend.DefaultInstance: unknown delivery \"post\" (one of \"inline\", \"frames\" or \"worker\")"},
        {R"({"backend": {"calls": {"DefaultInstance": {"outcome": "ok", "delay": 3}}}})",
         "backend.DefaultInstance: unknown key \"delay\" (known: \"outcome\", \"value\", \"faults\", "
         "\"delivery\", "
         "\"frames\", \"delayMs\")"},
        {R"({"backend": {"calls": {"CheckDependencies": {"outcome": "ok"}}}})",
         "backend.calls: unknown call \"CheckDependencies\" (known: \"CheckAndFixDependenciesAsync\", "
         "\"DefaultInstance\")"},
        {R"({"backend": {"checkDependencies": 5}})",
         "backend: unknown key \"checkDependencies\" (known: \"calls\")"},
        {R"({"push": {"token": "t", "tokenDelay": 5}})",
         "push: unknown key \"tokenDelay\" (known: \"calls\", \"token\", \"tokenDelivery\")"},
        {R"({"store": {"products": [{"id": "a", "cost": 1}]}})",
         "store: unknown key \"cost\" (known: \"id\", \"type\", \"price\", \"priceText\", \"currency\")"},
        {R"({"mediation": {"adUnits": {"u": {"loads": []}}}})",
         "mediation: adUnits.u: unknown key \"loads\" (known: \"load\", \"show\")"},
        {R"({"store": {"products": [{"type": "consumable"}]}})", "store: each product needs a text \"id\""},
    };
    for (const auto& c : cases) {
        try {
            SimulatedSdks::ApplySettings(nlohmann::json::parse(c.json));
            // Reached only if bad settings were accepted. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << c.json;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message) << c.json;
        }
    }
}

TEST_F(SdkKit, ResetForgetsScriptsRecordsAndInstalledImplementations) {
    // Answers with a status that differs from the simulator's default, so the result shows which
    // implementation was called.
    struct Fake final : BackendSdk {
        TaskOf<DependencyStatus> CheckAndFixDependenciesAsync() override {
            return TaskOf<DependencyStatus>::FromResult(DependencyStatus::UnavailableDisabled);
        }
        std::shared_ptr<const BackendApp> DefaultInstance() override { return nullptr; }
    };
    // Changes what Instance() returns; the fixture's reference still reaches the simulator
    // directly.
    BackendSdk::Install(std::make_shared<Fake>());
    EXPECT_EQ(BackendSdk::Instance().CheckAndFixDependenciesAsync().Result(),
              DependencyStatus::UnavailableDisabled);
    // Leaves a default and a call record behind for the reset to clear. If the default survived,
    // the last check would find a task that does not complete.
    backend.SetDefault("CheckAndFixDependenciesAsync", {Outcome::Never(), {}});
    backend.CheckAndFixDependenciesAsync();
    SimulatedSdks::ResetAll();
    // The cast makes both sides pointers to the same base type, so the comparison is one of object
    // identity.
    EXPECT_EQ(&BackendSdk::Instance(), static_cast<BackendSdk*>(&backend));
    EXPECT_EQ(backend.recorder().Calls().size(), 0u);
    EXPECT_TRUE(backend.CheckAndFixDependenciesAsync().IsCompleted());
}

}  // namespace
