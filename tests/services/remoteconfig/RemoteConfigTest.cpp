// Remote configuration on the virtual clock: declared defaults and typed
// reads, the one fetch through the backend service (defaults before it,
// fetched values after, fixed per key at the first read), the timed wait,
// a fetch that waits out another requester, and the back end's failures.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/Time.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/remoteconfig/RemoteConfigModule.h"
#include "tests/services/ServicesFixture.h"

using namespace Morvane::RemoteConfigSystem;
using namespace std::chrono_literals;
using platform::LogLevel;
using platform::sdk::CallScript;
using platform::sdk::Delivery;
using platform::sdk::Outcome;
using platform::sdk::SimulatedRemoteConfigSdk;

namespace {

// The service is a component of the manager's own object, hence the reference to id 1. The 15
// minutes are the cache age checked in the fetch arguments later.
constexpr const char* kScene = R"({ "objects": [ { "id": 1, "name": "Remote Config", "components": [
    { "type": "RemoteConfigManager", "fields": {
        "remoteConfigService": { "ref": 1, "component": "BackendRemoteConfigService" } } },
    { "type": "BackendRemoteConfigService", "fields": { "expiredMinutes": 15 } } ] } ] })";

class RemoteConfigTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Needs the engine made by the base SetUp() and must come before the first scene is
        // loaded.
        RegisterRemoteConfigTypes(engine->registry());
    }
    // The manager's defaults, fixed values and tokens are static and outlive the engine, so they
    // are cleared together with the base fixture's.
    void ResetStatics() override {
        ServicesTest::ResetStatics();
        RemoteConfigManager::ResetForTests();
    }
    SimulatedRemoteConfigSdk& sdk() { return SimulatedRemoteConfigSdk::Get(); }
    // The game's kind of set-up: defaults declared before the first scene.
    static void DeclareDefaults() {
        // One key for each kind that can be read. 2^40 does not fit in 32 bits, so a narrowed
        // "big" would be noticed, and 0.5 and 0.25 are exact in binary, so they can be compared
        // with ==.
        RemoteConfigManager::AddDefaultConfigCollection({{"flag", true},
                                                         {"count", std::int32_t{3}},
                                                         {"big", std::int64_t{1} << 40},
                                                         {"ratio", 0.5f},
                                                         {"precise", 0.25},
                                                         {"name", "local"}});
    }
    // Loads the manager's scene and runs its first frame (its start).
    void StartManager(const char* scene = kScene) {
        ASSERT_TRUE(Load("Boot", scene));
        // Initialisation and the automatic fetch both begin in this frame, so anything scripted
        // for them must be queued before StartManager() is called.
        engine->RunFrame();
    }
    void RunUntilFetchEnds() {
        // The bound of 600 frames is twice the longest scripted fetch, which takes 300.
        for (int i = 0; i < 600 && !RemoteConfigManager::wtFetchConfig()->IsFinished(); ++i)
            engine->RunFrame();
        ASSERT_TRUE(RemoteConfigManager::wtFetchConfig()->IsFinished());
    }
};

// Reads are strict about kind: the requested type must be the declared one, without widening or
// narrowing. The second half covers the rules for declaring and removing keys.
TEST_F(RemoteConfigTest, DeclaredDefaultsAreReadByTheirKindAndAnyOtherReadThrows) {
    DeclareDefaults();
    EXPECT_EQ(RemoteConfigManager::GetValue<bool>("flag"), true);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 3);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int64_t>("big"), std::int64_t{1} << 40);
    EXPECT_EQ(RemoteConfigManager::GetValue<float>("ratio"), 0.5f);
    EXPECT_EQ(RemoteConfigManager::GetValue<double>("precise"), 0.25);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::string>("name"), "local");

    // The type to read is a template argument, so each wrong read is wrapped in a function that
    // can stand in a table. The last field is the name the error message uses for the declared
    // kind.
    struct WrongRead {
        const char* key;
        std::function<void()> read;
        const char* declared;
    };
    const WrongRead wrong[] = {
        {"count", [] { RemoteConfigManager::GetValue<bool>("count"); }, "Int32"},
        {"big", [] { RemoteConfigManager::GetValue<std::int32_t>("big"); }, "Int64"},
        {"flag", [] { RemoteConfigManager::GetValue<std::int32_t>("flag"); }, "Boolean"},
        {"name", [] { RemoteConfigManager::GetValue<bool>("name"); }, "String"},
        {"ratio", [] { RemoteConfigManager::GetValue<double>("ratio"); }, "Single"},
        {"precise", [] { RemoteConfigManager::GetValue<float>("precise"); }, "Double"},
    };
    for (const WrongRead& w : wrong) {
        try {
            w.read();
            ADD_FAILURE() << w.key << " did not throw";
        } catch (const std::runtime_error& e) {
            // The whole message is compared, including the key and the declared kind, because it
            // is what tells a developer which of the two to correct.
            EXPECT_EQ(std::string(e.what()), std::string("Incorrect value type of key: ") + w.key +
                                                 "  -  The type declared in default is: " + w.declared);
        }
    }
    try {
        RemoteConfigManager::GetValue<bool>("Flag");  // keys are case-sensitive
        ADD_FAILURE() << "an undeclared key did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The default value has not been declared for this key: Flag");
    }

    // A second declaration keeps the first default; a null one is refused.
    EXPECT_FALSE(RemoteConfigManager::AddDefaultConfig("count", std::int32_t{9}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ConfigKey already exists in list default config: count"));
    EXPECT_FALSE(RemoteConfigManager::AddDefaultConfig("nothing", ConfigObject()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Default config value cannot null: nothing"));
    // The refused declaration of 9 left the first value in place.
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 3);
    // A refused null leaves the key undeclared, so reading it throws as for an unknown key.
    EXPECT_THROW(RemoteConfigManager::GetValue<std::int32_t>("nothing"), std::runtime_error);
    // Removed, a key may come back with another kind.
    EXPECT_TRUE(RemoteConfigManager::RemoveDefaultConfig("count"));
    // The second removal finds nothing and reports that by its result.
    EXPECT_FALSE(RemoteConfigManager::RemoveDefaultConfig("count"));
    EXPECT_TRUE(RemoteConfigManager::AddDefaultConfig("count", "three"));
    EXPECT_EQ(RemoteConfigManager::GetValue<std::string>("count"), "three");
    // None of the reads above fixed a value: that begins only after a successful fetch.
    EXPECT_TRUE(RemoteConfigManager::finalConfig().empty());
}

// Traces a key through its three stages: the default while the fetch runs, the fetched value at
// the first read after it, and that same value from then on, even if the service learns a newer
// one.
TEST_F(RemoteConfigTest, DefaultsServeUntilTheFetchSucceedsThenEachKeyIsFixedAtItsFirstRead) {
    DeclareDefaults();
    // Left unread until the very end, to show what happens to a key whose first read comes after a
    // second activation.
    RemoteConfigManager::AddDefaultConfig("later", std::int32_t{1});
    // Server values are texts and are converted to the declared kind at the read. "big" is left
    // out on purpose, so that it falls back to its default.
    sdk().SetServerValues({{"flag", "false"}, {"count", "7"}, {"name", "remote"}, {"ratio", "0.125"}});
    // Ten frames leave room to read a default while the fetch is still running.
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(10)});
    StartManager();
    EXPECT_EQ(RemoteConfigManager::InitStatus(), InitStatus::InitSuccess);
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::Fetching);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 3);
    // The read of "count" just above did not fix the default 3; otherwise the fetched 7 could not
    // appear later.
    EXPECT_TRUE(RemoteConfigManager::finalConfig().empty());
    // The service's cache may be 15 minutes old.
    EXPECT_EQ(sdk().recorder().Calls("FetchAsync")[0].args,
              (std::vector<platform::sdk::Arg>{platform::TimeSpan::FromMinutes(15).Ticks()}));

    RunUntilFetchEnds();
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchSuccess);
    EXPECT_TRUE(log.Contains("RemoteConfigManager fetch success"));
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 7);
    EXPECT_EQ(RemoteConfigManager::GetValue<bool>("flag"), false);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::string>("name"), "remote");
    EXPECT_EQ(RemoteConfigManager::GetValue<float>("ratio"), 0.125f);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int64_t>("big"),
              std::int64_t{1} << 40);  // not on the server
    // count, flag, name, ratio and big. "big" is fixed too although its value came from the
    // default; "later" is absent because it was not read.
    EXPECT_EQ(RemoteConfigManager::finalConfig().size(), 5u);

    // The service learns new values: read keys keep theirs, "later" was never read.
    sdk().SetServerValues({{"count", "8"}, {"big", "5"}, {"later", "2"}});
    // Goes straight to the SDK, because the manager does not repeat its own fetch. No script is
    // queued for this call, so it is complete on return.
    platform::Task refetch = platform::sdk::RemoteConfigSdk::DefaultInstance().FetchAsync({});
    ASSERT_TRUE(refetch.IsCompleted());
    ASSERT_TRUE(platform::sdk::RemoteConfigSdk::DefaultInstance().ActivateAsync().Result());
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 7);
    // The server now has 5, but the default was fixed at the first read. Being absent from the
    // first fetch does not keep a key open.
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int64_t>("big"), std::int64_t{1} << 40);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("later"), 2);
}

// The chosen number is 2^32 + 5. Cutting it to 32 bits would give 5, and its negative -5, so both
// results are easy to tell from a clamp to the limits.
TEST_F(RemoteConfigTest, AnIntegerOutsideThe32BitRangeClampsWithAWarningWhereReadAs32Bit) {
    RemoteConfigManager::AddDefaultConfig("above", std::int32_t{0});
    RemoteConfigManager::AddDefaultConfig("below", std::int32_t{0});
    RemoteConfigManager::AddDefaultConfig("edge", std::int32_t{0});
    RemoteConfigManager::AddDefaultConfig("wide", std::int64_t{0});
    RemoteConfigManager::AddDefaultConfig("text", std::int32_t{4});
    sdk().SetServerValues({{"above", "4294967301"},
                           {"below", "-4294967301"},
                           {"edge", "-2147483648"},
                           {"wide", "4294967301"},
                           {"text", "abc"}});
    StartManager();
    RunUntilFetchEnds();
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("above"), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "BackendRemoteConfigService - value of key above is outside the Int32 range: "
                             "4294967301, clamped to 2147483647"));
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("below"), std::numeric_limits<std::int32_t>::min());
    // The same result as for "below", but reached without clamping; the warning count further down
    // proves the difference.
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("edge"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int64_t>("wide"), 4294967301LL);
    // One warning each for "above" and "below". "edge" fits, and "wide" is declared as 64 bits, so
    // no range applies to it.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    // A text that is no number: the exception is logged and the default fixed.
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("text"), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "ConfigValue 'abc' is not a long"));
    // The fallback is fixed like a fetched value, so the unreadable text is not parsed again at a
    // later read.
    EXPECT_EQ(RemoteConfigManager::finalConfig().at("text"), ConfigObject(std::int32_t{4}));
}

// The timed wait ends after five frames and three seconds of real time,
// whatever the time scale; a fetch that ends later still switches the reads.
class RemoteConfigTimedWait : public RemoteConfigTest, public ::testing::WithParamInterface<float> {};

// The parameter is the time scale. Both runs expect the same frame counts, so the wait must be
// measured on the unscaled clock.
TEST_P(RemoteConfigTimedWait, TheWaitGivesUpAfterFiveFramesAndThreeRealSecondsAndALateFetchStillCounts) {
    DeclareDefaults();
    sdk().SetServerValues({{"count", "11"}});
    // 300 frames are five seconds at 60 frames a second, well past the three seconds of the wait.
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(300)});
    StartManager();
    platform::Time::set_timeScale(GetParam());
    auto wait = RemoteConfigManager::GetWaitTokenFetchConfig(3);
    // Five frames come first, then three seconds, which are 180 frames: the wait is due at about
    // frame 185. It must still be open after 183 frames and finished after 187, a window that
    // leaves a little room for how the first frame is counted.
    engine->RunFrames(5 + 178);
    EXPECT_FALSE(wait->IsFinished());
    engine->RunFrames(4);
    ASSERT_TRUE(wait->HasResulted());
    // Running out of time is not a fault: the token gets a normal result, namely the fetch status
    // at that moment.
    EXPECT_EQ(wait->Result(), FetchConfigStatus::Fetching);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 3);
    RunUntilFetchEnds();
    // The default read during the fetch did not fix the key, so the late value still takes effect.
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 11);
    // Asked after the end: finished at once with the final status.
    EXPECT_EQ(RemoteConfigManager::GetWaitTokenFetchConfig(3)->Result(), FetchConfigStatus::FetchSuccess);
}

// At scale 0 the scaled clock stands still, and a wait based on it would not end.
INSTANTIATE_TEST_SUITE_P(TimeScale, RemoteConfigTimedWait, ::testing::Values(1.0f, 0.0f));

// The fetch ends at frame 20, long before the time limit at about frame 185, so a token finished
// by frame 25 can only have been ended by the fetch.
TEST_F(RemoteConfigTest, AFetchThatEndsWithinTheWaitFinishesItAtOnce) {
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(20)});
    StartManager();
    auto wait = RemoteConfigManager::GetWaitTokenFetchConfig(3);
    engine->RunFrames(25);
    ASSERT_TRUE(wait->HasResulted());
    EXPECT_EQ(wait->Result(), FetchConfigStatus::FetchSuccess);
}

TEST_F(RemoteConfigTest, WithAFailedInitializationTheWaitEndsWithNotFetchAndReadsKeepDefaults) {
    DeclareDefaults();
    // The call itself succeeds; it is the status in its answer that makes the initialisation fail.
    platform::sdk::SimulatedBackendSdk::Get().Script("CheckAndFixDependenciesAsync",
                                                     {Outcome::Ok("UnavailableDisabled"), {}});
    StartManager();
    EXPECT_EQ(RemoteConfigManager::InitStatus(), InitStatus::InitFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RemoteConfigManager init failed"));
    auto wait = RemoteConfigManager::GetWaitTokenFetchConfig(3);
    // The same frame counts as for a slow fetch: a failed initialisation does not shorten the
    // wait, so a caller spends the full three seconds before it gets NotFetch.
    engine->RunFrames(5 + 178);
    EXPECT_FALSE(wait->IsFinished());
    engine->RunFrames(4);
    ASSERT_TRUE(wait->HasResulted());
    EXPECT_EQ(wait->Result(), FetchConfigStatus::NotFetch);
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::NotFetch);
    // The fetch was not even requested, which is different from a request that failed.
    EXPECT_EQ(sdk().recorder().Count("FetchAsync"), 0u);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 3);
}

// While another requester's fetch is running, the service does not send its own at once but asks
// the SDK for its status at intervals. Each such question is one "Info" call, so the recorder's
// count shows the rhythm.
TEST_F(RemoteConfigTest, AFetchBehindAnotherRequestPollsItsStatusEveryThreeTenthsOfARealSecond) {
    // Another requester's fetch, answered after 80 frames; ours is answered at once.
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(80)});
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::Inline()});
    // Started before the manager's scene, so that it takes the first script and is already running
    // when the service wants to fetch.
    platform::Task other = platform::sdk::RemoteConfigSdk::DefaultInstance().FetchAsync({});
    platform::Time::set_timeScale(0);  // real time still runs
    StartManager();
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "BackendRemoteConfigService fetch pending: another fetch request is "
                             "running, waiting for it to end"));
    // The first check is made at the start, before any interval has passed; it is what detects the
    // other request.
    EXPECT_EQ(sdk().recorder().Count("Info"), 1u);
    engine->RunFrames(14);  // 0.25 s
    EXPECT_EQ(sdk().recorder().Count("Info"), 1u);
    engine->RunFrames(10);  // 0.42 s
    EXPECT_EQ(sdk().recorder().Count("Info"), 2u);
    engine->RunFrames(15);  // 0.67 s
    EXPECT_EQ(sdk().recorder().Count("Info"), 3u);
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::Fetching);
    // The other fetch ends after 80 frames, about 1.33 s. That falls between the polls at 1.22 s
    // and 1.52 s, so the end is noticed at the later one.
    RunUntilFetchEnds();
    EXPECT_TRUE(other.IsCompleted());
    EXPECT_EQ(sdk().recorder().Count("Info"), 6u);  // 0.32, 0.62, 0.92, 1.22 pending; 1.52 done
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "BackendRemoteConfigService fetch pending ended, checking the result"));
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchSuccess);
}

// Every failure of the back end ends as FetchFailed with its logs, and the
// fetch is never repeated.
struct FetchFailure {
    // Also used as the suffix of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    // SDK calls by name with the answer each should give; calls not listed keep the simulator's
    // normal answer.
    std::vector<std::pair<std::string, CallScript>> scripts;
    // Entries that must appear in the log. Further entries are allowed.
    std::vector<std::pair<LogLevel, std::string>> logs;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const FetchFailure& f, std::ostream* os) {
    *os << f.name;
}

class RemoteConfigFetchFailure : public RemoteConfigTest,
                                 public ::testing::WithParamInterface<FetchFailure> {};

TEST_P(RemoteConfigFetchFailure, EndsAsFetchFailedWithItsLogsAndIsNotRetried) {
    DeclareDefaults();
    sdk().SetServerValues({{"count", "7"}});
    // Queued before StartManager(), since the first frame already sends the fetch.
    for (const auto& [call, script] : GetParam().scripts) sdk().Script(call, script);
    StartManager();
    RunUntilFetchEnds();
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchFailed);
    EXPECT_EQ(RemoteConfigManager::wtFetchConfig()->Result(), FetchConfigStatus::FetchFailed);
    for (const auto& [level, text] : GetParam().logs) EXPECT_TRUE(log.Contains(level, text)) << text;
    // The server holds 7, but a failed fetch leaves reads on their defaults, even where the
    // download worked and only the activation failed.
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 3);
    // Never again: the same finished token, no second request.
    EXPECT_EQ(RemoteConfigManager::FetchConfig(), RemoteConfigManager::wtFetchConfig());
    // Asking for a timed wait after a failure gives a finished token at once, not another three
    // seconds.
    EXPECT_EQ(RemoteConfigManager::GetWaitTokenFetchConfig(3)->Result(), FetchConfigStatus::FetchFailed);
    engine->RunFrames(5);
    // The extra frames would reveal a retry started a little later. The count is 1 for the call
    // that throws as well, since the recorder notes the attempt.
    EXPECT_EQ(sdk().recorder().Count("FetchAsync"), 1u);
}

// The task succeeds, but the information it delivers says the fetch failed. The service therefore
// has to look at the status in the result as well as at the state of the task.
const CallScript kThrottled{Outcome::Ok({{"status", "Failure"}, {"reason", "Throttled"}}),
                            Delivery::AfterFrames(2)};

// The cases go through the two steps of a fetch. The request can report a failure, fault, be
// canceled or throw at the call itself; after a good download the activation can be canceled,
// fault or throw. The first activation case also expects the success entry of the download, so
// that entry alone does not mean the new values are in use.
INSTANTIATE_TEST_SUITE_P(
    Failures, RemoteConfigFetchFailure,
    ::testing::Values(
        FetchFailure{"Throttled",
                     {{"FetchAsync", kThrottled}},
                     {{LogLevel::Error, "BackendRemoteConfigService fetch failed: Throttled"},
                      {LogLevel::Error, "RemoteConfigManager fetch failed"}}},
        FetchFailure{"Faulted",
                     {{"FetchAsync", {Outcome::Fault({"offline"}), Delivery::AfterFrames(2)}}},
                     {{LogLevel::Exception, "One or more errors occurred. (offline)"}}},
        FetchFailure{"Canceled",
                     {{"FetchAsync", {Outcome::Canceled(), Delivery::AfterFrames(2)}}},
                     {{LogLevel::Error, "Task Canceled"},
                      {LogLevel::Error, "BackendRemoteConfigService fetch task canceled"}}},
        FetchFailure{"ThrowsAtTheCall",
                     {{"FetchAsync", {Outcome::Throws("no network stack"), {}}}},
                     {{LogLevel::Exception, "no network stack"}}},
        FetchFailure{"ActivationCanceled",
                     {{"ActivateAsync", {Outcome::Canceled(), Delivery::AfterFrames(1)}}},
                     {{LogLevel::Info, "<color=green>BackendRemoteConfigService fetch success</color>"},
                      {LogLevel::Error, "ActivateTask Canceled"}}},
        FetchFailure{"ActivationFaulted",
                     {{"ActivateAsync", {Outcome::Fault({"disk full"}), Delivery::AfterFrames(1)}}},
                     {{LogLevel::Exception, "One or more errors occurred. (disk full)"}}},
        FetchFailure{"ActivationThrows",
                     {{"ActivateAsync", {Outcome::Throws("activation refused"), {}}}},
                     {{LogLevel::Exception, "activation refused"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, WithoutAServiceOrAManagerNothingIsFetched) {
    // No scene has been loaded, so there is no manager. The caller still gets a finished token
    // rather than null and can read its result at once.
    EXPECT_EQ(RemoteConfigManager::FetchConfig()->Result(), FetchConfigStatus::FetchFailed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FetchConfigManager Instance not exist"));
    // The component is loaded without the remoteConfigService field, so the manager exists but has
    // nothing to fetch with.
    StartManager(R"({ "objects": [ { "id": 1, "name": "Remote Config", "components": [
        { "type": "RemoteConfigManager" } ] } ] })");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "RemoteConfigManager init failed: remoteConfigService is null"));
    EXPECT_EQ(RemoteConfigManager::InitStatus(), InitStatus::InitFailed);
    EXPECT_EQ(RemoteConfigManager::wtInit()->Result(), InitStatus::InitFailed);
    auto refused = RemoteConfigManager::FetchConfig();
    EXPECT_EQ(refused->Result(), FetchConfigStatus::FetchFailed);
    // A refusal gets a token of its own, so the shared one is not ended by it. The status below
    // stays NotFetch for the same reason: no attempt was made.
    EXPECT_NE(refused, RemoteConfigManager::wtFetchConfig());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FetchConfigManager remoteConfigService is null"));
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::NotFetch);
}

TEST_F(RemoteConfigTest, WithoutAutomaticFetchTheStatusStaysNotFetch) {
    // Only the automatic fetch is switched off; the service is present and initialisation runs as
    // usual.
    StartManager(R"({ "objects": [ { "id": 1, "name": "Remote Config", "components": [
        { "type": "RemoteConfigManager", "fields": { "autoFetchConfig": false,
            "remoteConfigService": { "ref": 1, "component": "BackendRemoteConfigService" } } },
        { "type": "BackendRemoteConfigService" } ] } ] })");
    engine->RunFrames(30);
    EXPECT_EQ(RemoteConfigManager::InitStatus(), InitStatus::InitSuccess);
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::NotFetch);
    // Code awaiting this token directly would stay waiting here, since no fetch has begun.
    // GetWaitTokenFetchConfig() gives up after its time limit instead.
    EXPECT_FALSE(RemoteConfigManager::wtFetchConfig()->IsFinished());
}

// The first manager survives the load of the second scene, so the newcomer must withdraw without
// starting again or clearing the tokens, status and fixed values.
TEST_F(RemoteConfigTest, ASecondManagerDestroysItsObjectAndLeavesTheStaticStateAlone) {
    DeclareDefaults();
    StartManager();
    RunUntilFetchEnds();
    RemoteConfigManager* first = RemoteConfigManager::Instance();
    auto fetchToken = RemoteConfigManager::wtFetchConfig();
    // Fixes one key, so the size checked at the end shows whether the second manager cleared the
    // values.
    RemoteConfigManager::GetValue<std::int32_t>("count");
    ASSERT_TRUE(Load("Second", R"({ "objects": [ { "id": 1, "name": "Remote Config Again", "components": [
        { "type": "RemoteConfigManager", "fields": {
            "remoteConfigService": { "ref": 1, "component": "BackendRemoteConfigService" } } },
        { "type": "BackendRemoteConfigService" } ] } ] })"));
    engine->RunFrames(2);
    // The whole object is gone, including the second service on it, not just the duplicate
    // component.
    EXPECT_EQ(engine->Find("Remote Config Again"), nullptr);
    EXPECT_EQ(RemoteConfigManager::Instance(), first);
    EXPECT_EQ(RemoteConfigManager::wtFetchConfig(), fetchToken);
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchSuccess);
    EXPECT_EQ(RemoteConfigManager::finalConfig().size(), 1u);
    EXPECT_EQ(sdk().recorder().Count("FetchAsync"), 1u);
    // The start message appears once in total, so the second manager withdrew before its own
    // initialisation.
    EXPECT_EQ(log.Count("RemoteConfigManager init..."), 1);
}

// Fetched values are reached through the manager, so after its destruction a read falls back to
// the default even though the fetch had succeeded.
TEST_F(RemoteConfigTest, AfterTheFetchAReadWithoutAManagerGivesTheDefaultAndFixesNothing) {
    DeclareDefaults();
    sdk().SetServerValues({{"count", "7"}});
    StartManager();
    RunUntilFetchEnds();
    // Takes effect at once, without a frame in between, as the assertion on Instance() below
    // requires.
    engine->DestroyImmediate(engine->Find("Remote Config"));
    ASSERT_EQ(RemoteConfigManager::Instance(), nullptr);
    EXPECT_EQ(RemoteConfigManager::GetValue<std::int32_t>("count"), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FetchConfigManager Instance not exist"));
    // Unlike a value that cannot be parsed, where the default is fixed, this fallback leaves the
    // key open.
    EXPECT_TRUE(RemoteConfigManager::finalConfig().empty());
}

}  // namespace
