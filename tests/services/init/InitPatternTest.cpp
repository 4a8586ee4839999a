// The start shared by the backend bootstrap, remote configuration and
// analytics, run as one table over the outcomes of the backend SDK's
// dependency check: the statuses each manager ends in, its token finished
// once, its log lines, and what a second Init says.

#include <gtest/gtest.h>

#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsModule.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/remoteconfig/RemoteConfigModule.h"
#include "tests/services/ServicesFixture.h"

using platform::LogLevel;
using platform::sdk::CallScript;
using platform::sdk::Delivery;
using platform::sdk::Outcome;
namespace Backend = Morvane::BackendSystem;
namespace RemoteConfig = Morvane::RemoteConfigSystem;
namespace Analytics = Morvane::AnalyticsSystem;

namespace {

// The "ref" numbers are object ids and "component" picks the component on that object, so both
// managers here point at services on their own object. The scene declares no BackendManager, and
// the test asserts separately that its instance exists. The type names are plain strings, so they
// must be registered before the scene is loaded.
constexpr const char* kScene = R"({ "objects": [
  { "id": 1, "name": "Remote Config", "components": [
      { "type": "RemoteConfigManager", "fields": {
          "remoteConfigService": { "ref": 1, "component": "BackendRemoteConfigService" } } },
      { "type": "BackendRemoteConfigService" } ] },
  { "id": 2, "name": "Analytics", "components": [
      { "type": "AnalyticsManager", "fields": { "listAnalyticsService": [
          { "ref": 2, "component": "BackendAnalyticsService" },
          { "ref": 2, "component": "EngineAnalyticsService" } ] } },
      { "type": "BackendAnalyticsService" }, { "type": "EngineAnalyticsService" } ] } ] })";

// Where every manager ends: 0 NotInit, 1 Initing, 2 InitSuccess, 3 InitFailed.
struct InitCase {
    // Becomes the suffix of the gtest name, so it must be unique in the table and made of
    // characters gtest accepts there.
    const char* name;
    CallScript check;
    // One number for the three managers: the remote configuration and analytics are expected to
    // end exactly as the backend does.
    int status;
    // Lines that must be present with their level. Their order and any further lines are not
    // checked, so an empty list passes.
    std::vector<std::pair<LogLevel, std::string>> logs;
};

// gtest finds this overload by argument-dependent lookup and prints the case name in failure
// messages in place of a dump of the struct.
void PrintTo(const InitCase& c, std::ostream* os) {
    *os << c.name;
}

class InitPattern : public servicestest::ServicesTest, public ::testing::WithParamInterface<InitCase> {
protected:
    // The base goes first because the registrations need its engine. They cannot wait for the test
    // body, which loads the scene straight after scripting the check.
    void SetUp() override {
        ServicesTest::SetUp();
        RemoteConfig::RegisterRemoteConfigTypes(engine->registry());
        Analytics::RegisterAnalyticsTypes(engine->registry());
    }
    // Status and token of RemoteConfigManager are reached through static functions, so without
    // this reset one case could start from the end state of the case before it.
    void ResetStatics() override {
        ServicesTest::ResetStatics();
        RemoteConfig::RemoteConfigManager::ResetForTests();
        Analytics::AnalyticsManager::ResetForTests();
    }
};

// The pointer refers to a static string that the next call overwrites, so use the text before
// asking for another. Any status other than 1 or 2 gives the failed text, 0 included. For example,
// ("AnalyticsManager", 2) gives "AnalyticsManager init success before".
const char* BeforeText(const char* manager, int status) {
    static std::string text;
    text = std::string(manager) + (status == 1   ? " initing before"
                                   : status == 2 ? " init success before"
                                                 : " init failed before");
    return text.c_str();
}

TEST_P(InitPattern, EachManagerEndsInTheStatusOfTheCheckWithItsTokenFinishedOnce) {
    const InitCase& c = GetParam();
    // Scripted before the scene is loaded, since the managers start in the first frame and the
    // check must find its outcome in place by then.
    platform::sdk::SimulatedBackendSdk::Get().Script("CheckAndFixDependenciesAsync", c.check);
    ASSERT_TRUE(Load("Boot", kScene));
    engine->RunFrame();  // the managers start
    Backend::BackendManager* backend = Backend::BackendManager::Instance();
    Analytics::AnalyticsManager* analytics = Analytics::AnalyticsManager::Instance();
    RemoteConfig::RemoteConfigManager* remoteConfig = RemoteConfig::RemoteConfigManager::Instance();
    ASSERT_TRUE(backend && analytics && remoteConfig);
    // Counters rather than flags, so that a callback run twice shows as 2 and fails the comparison
    // with once.
    int finished[3] = {0, 0, 0};
    backend->wtInit->OnFinish([&](auto&) { ++finished[0]; });
    RemoteConfig::RemoteConfigManager::wtInit()->OnFinish([&](auto&) { ++finished[1]; });
    analytics->wtInit->OnFinish([&](auto&) { ++finished[2]; });
    // Far more than the three frames of the slowest answering case. For NeverAnswers it shows that
    // the status stays at Initing and not merely that the answer is late.
    engine->RunFrames(60);

    EXPECT_EQ(static_cast<int>(backend->InitStatus()), c.status);
    EXPECT_EQ(static_cast<int>(RemoteConfig::RemoteConfigManager::InitStatus()), c.status);
    EXPECT_EQ(static_cast<int>(analytics->InitStatus()), c.status);
    // Statuses 2 and 3 are end states and finish the token, which gives 1. Status 1 is still
    // waiting and gives 0, and then Result is not read below.
    const int once = c.status >= 2 ? 1 : 0;
    EXPECT_EQ(finished[0], once);
    EXPECT_EQ(finished[1], once);
    EXPECT_EQ(finished[2], once);
    if (once) {
        EXPECT_EQ(static_cast<int>(backend->wtInit->Result()), c.status);
        EXPECT_EQ(static_cast<int>(RemoteConfig::RemoteConfigManager::wtInit()->Result()), c.status);
        EXPECT_EQ(static_cast<int>(analytics->wtInit->Result()), c.status);
    }
    EXPECT_EQ(log.Count("BackendManager init..."), 1);
    EXPECT_EQ(log.Count("RemoteConfigManager init..."), 1);
    EXPECT_EQ(log.Count("AnalyticsManager init..."), 1);
    for (const auto& [level, text] : c.logs) EXPECT_TRUE(log.Contains(level, text)) << text;
    EXPECT_FALSE(log.Contains("WaitToken finished, cannot set result!"));
    // Three managers depend on the outcome, yet the SDK is asked a single time: the other two must
    // follow the backend's result and not run a check of their own.
    EXPECT_EQ(platform::sdk::SimulatedBackendSdk::Get().recorder().Count("CheckAndFixDependenciesAsync"), 1u);

    // A second Init only says how far the first one came.
    backend->Init();
    remoteConfig->Init();
    analytics->Init();
    // Gives work wrongly started by the second Init some frames to show up before the counts are
    // taken again.
    engine->RunFrames(5);
    EXPECT_TRUE(log.Contains(LogLevel::Info, BeforeText("BackendManager", c.status)));
    EXPECT_TRUE(log.Contains(LogLevel::Info, BeforeText("RemoteConfigManager", c.status)));
    EXPECT_TRUE(log.Contains(LogLevel::Info, BeforeText("AnalyticsManager", c.status)));
    EXPECT_EQ(log.Count("BackendManager init..."), 1);
    // Either three callbacks in total or none, as before the second Init: a repeated Init must not
    // finish a token again.
    EXPECT_EQ(finished[0] + finished[1] + finished[2], 3 * once);
    EXPECT_EQ(platform::sdk::SimulatedBackendSdk::Get().recorder().Count("CheckAndFixDependenciesAsync"), 1u);
}

// What the dependants log when the backend fails, whatever the cause. One failed service is enough
// to fail the analytics manager. The remote configuration reports at Info and the other two at
// Error, so the levels matter.
const std::vector<std::pair<LogLevel, std::string>> kFollowersFailed = {
    {LogLevel::Info, "RemoteConfigManager init failed"},
    {LogLevel::Error, "BackendAnalyticsService init failed: backend init failed"},
    {LogLevel::Error, "AnalyticsManager init failed: a service failed to initialize"}};

// Takes the backend's own lines by value and appends the shared ones. Canceled passes two lines
// and gets five back.
std::vector<std::pair<LogLevel, std::string>> Failed(std::vector<std::pair<LogLevel, std::string>> own) {
    own.insert(own.end(), kFollowersFailed.begin(), kFollowersFailed.end());
    return own;
}

// A call that completes is not enough: Unavailable answers with Ok but carries a status other than
// available, and ends in 3. A throw at the call is logged as an exception and then treated as the
// status UnavailableOther, so it also ends in 3 and not in a stuck Initing.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, InitPattern,
    ::testing::Values(
        InitCase{"Success",
                 {Outcome::Ok(), Delivery::AfterFrames(3)},
                 2,
                 {{LogLevel::Info, "<color=green>BackendManager init success</color>"},
                  {LogLevel::Info, "RemoteConfigManager init success"},
                  {LogLevel::Info, "BackendAnalyticsService enabled"},
                  {LogLevel::Info, "AnalyticsManager init success"},
                  {LogLevel::Info, "RemoteConfigManager fetching..."}}},
        InitCase{
            "Unavailable",
            {Outcome::Ok("UnavailablePermission"), Delivery::AfterFrames(3)},
            3,
            Failed(
                {{LogLevel::Error,
                  "BackendManager init failed: dependency status is not available: UnavailablePermission"}})},
        InitCase{"Faulted",
                 {Outcome::Fault({"offline"}), Delivery::AfterFrames(3)},
                 3,
                 Failed({{LogLevel::Error,
                          "BackendManager init failed: CheckAndFixDependenciesAsync faulted: "
                          "One or more errors occurred. (offline)"}})},
        InitCase{"Canceled",
                 {Outcome::Canceled(), Delivery::AfterFrames(3)},
                 3,
                 Failed({{LogLevel::Error, "Task Canceled"},
                         {LogLevel::Error, "BackendManager init failed: The operation was canceled."}})},
        InitCase{"NeverAnswers", {Outcome::Never(), {}}, 1, {}},
        InitCase{
            "ThrowsAtTheCall",
            {Outcome::Throws("no services"), {}},
            3,
            Failed({{LogLevel::Exception, "no services"},
                    {LogLevel::Error,
                     "BackendManager init failed: dependency status is not available: UnavailableOther"}})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
