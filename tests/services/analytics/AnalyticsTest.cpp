// Analytics on the virtual clock: the value types each back end sends, the
// parameter rules, refusals before initialization, a throwing back end, user
// properties, and the manager's start with its list of back ends.

#include <gtest/gtest.h>

#include <functional>

#include "platform/sdk/analytics/SimulatedAnalyticsSdk.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "platform/sdk/engineanalytics/SimulatedEngineAnalyticsModule.h"
#include "platform/values/Decimal.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsModule.h"
#include "services/analytics/BackendAnalyticsService.h"
#include "services/analytics/UserProperty.h"
#include "tests/services/ServicesFixture.h"

using namespace Morvane::AnalyticsSystem;
using platform::LogLevel;
using platform::sdk::Arg;
using platform::sdk::CallRecord;
using platform::sdk::Delivery;
using platform::sdk::NamedValue;
using platform::sdk::Outcome;

namespace {

// Sends events and user properties through the static AnalyticsManager calls and compares what two
// simulated back ends recorded, and what was logged, with exact expectations. The fixture loads a
// scene whose manager refers to both adapters and runs two frames so that initialization can end.
// From then on a call passes the manager's checks, reaches the adapters, and ends in the SDK's
// LogEvent records and the engine module's CustomEvent records. The manager's static instance, the
// recorders and the log are shared state, reset around each test. A script for the backend's
// dependency check has to be set before the scene loads, because the check starts with it.
enum class Color { Red };

// The backend adapter first, then the engine's.
constexpr const char* kScene = R"({ "objects": [ { "id": 1, "name": "Analytics", "components": [
    { "type": "AnalyticsManager", "fields": { "listAnalyticsService": [
        { "ref": 1, "component": "BackendAnalyticsService" },
        { "ref": 1, "component": "EngineAnalyticsService" } ] } },
    { "type": "BackendAnalyticsService" },
    { "type": "EngineAnalyticsService" } ] } ] })";

class AnalyticsTest : public servicestest::ServicesTest {
protected:
    // The base call comes first because it creates the engine whose registry is used next. The
    // types must be registered before a scene loads, since the scene text names its components by
    // string.
    void SetUp() override {
        ServicesTest::SetUp();
        RegisterAnalyticsTypes(engine->registry());
    }
    // Runs twice for each test, from the base SetUp before the engine exists and from TearDown
    // after it is gone, so nothing here may use the engine.
    void ResetStatics() override {
        ServicesTest::ResetStatics();
        AnalyticsManager::ResetForTests();
    }
    // A failed load leaves just this helper, as a fatal assertion returns from its own function;
    // the calling test goes on. Two frames are enough for an unscripted backend to answer and for
    // the manager to reach its final status.
    void StartManager(const char* scene = kScene) {
        ASSERT_TRUE(Load("Boot", scene));
        engine->RunFrames(2);
    }
    platform::sdk::SimulatedAnalyticsSdk& sdk() { return platform::sdk::SimulatedAnalyticsSdk::Get(); }
    platform::sdk::SimulatedEngineAnalyticsModule& module() {
        return platform::sdk::SimulatedEngineAnalyticsModule::Get();
    }
    std::vector<CallRecord> SdkEvents() { return sdk().recorder().Calls("LogEvent"); }
    std::vector<CallRecord> ModuleEvents() { return module().recorder().Calls("CustomEvent"); }
    // Clears the log along with both recorders, so that counts and whole-list comparisons in a
    // loop cover the current case alone.
    void ClearRecords() {
        sdk().recorder().Clear();
        module().recorder().Clear();
        log.Clear();
    }
};

TEST_F(AnalyticsTest, TheManagerStartsOverASuccessfulBackendAndSwitchesCollectionOn) {
    StartManager();
    AnalyticsManager* manager = AnalyticsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->InitStatus(), InitStatus::InitSuccess);
    // The wait token and the status are read separately because waiting code sees the token and
    // the checks on calls go by the status; both must tell the same outcome.
    EXPECT_EQ(manager->wtInit->Result(), InitStatus::InitSuccess);
    EXPECT_TRUE(sdk().collectionEnabled());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "BackendAnalyticsService enabled"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AnalyticsManager init success"));
}

// One parameter of each type, alone, in a list of one and in a list of two.
struct ValueCase {
    const char* name;
    std::any value;
    // This field selects the branch in the test. When it is set, sdkArray and module must be set
    // too, because that branch dereferences them without a check.
    std::optional<Arg> sdkOne;                          // the SDK's one-parameter argument; none: dropped
    std::optional<platform::sdk::ParamValue> sdkArray;  // as an array element
    // The module keeps the width it was given, so int 5 stays 32-bit and 1.5f stays a float, where
    // the SDK's array form widens them to a 64-bit integer and a double.
    std::optional<platform::sdk::ParamValue> module;    // the engine module's value
    const char* typeName;                               // in the drop logs
};

// Each case makes three calls: the parameter alone, in a list of one, and in a list of two. The
// first two must give identical records, so a list of one takes the SDK's one-parameter form and
// not its array form.
TEST_F(AnalyticsTest, EachBackEndSendsTheTypesItCanCarryAndDropsTheOthersWithALog) {
    StartManager();
    // The int row shows the difference between the forms: 5 goes to the SDK as a 32-bit argument
    // when alone, but as a 64-bit element when a second parameter joins it. The float values are
    // exact in binary, so widening 1.5f gives exactly 1.5.
    const ValueCase cases[] = {
        {"int", std::int32_t{5}, Arg(std::int32_t{5}), std::int64_t{5}, std::int32_t{5}, ""},
        {"long", std::int64_t{6}, Arg(std::int64_t{6}), std::int64_t{6}, std::int64_t{6}, ""},
        {"float", 1.5f, Arg(1.5), 1.5, 1.5f, ""},
        {"double", 2.25, Arg(2.25), 2.25, 2.25, ""},
        {"text", std::string("abc"), Arg(std::string("abc")), std::string("abc"), std::string("abc"), ""},
        {"bool", true, std::nullopt, std::nullopt, std::nullopt, "Boolean"},
        {"decimal", platform::Decimal(3), std::nullopt, std::nullopt, std::nullopt, "Decimal"},
        {"enum", Color::Red, std::nullopt, std::nullopt, std::nullopt, "Color"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecords();
        const ParameterObject parameter("p", c.value);
        // A text that both back ends can carry. Beside a bool it still isn't sent, which shows
        // that one unsupported parameter drops the whole event and not just itself.
        const ParameterObject second("q", std::string("x"));
        AnalyticsManager::LogEvent("e", parameter);
        AnalyticsManager::LogEvent("e", std::vector<ParameterObject>{parameter});
        AnalyticsManager::LogEvent("e", std::vector<ParameterObject>{parameter, second});
        // Both stay empty for a type that can't be carried, so the comparisons below then demand
        // that nothing was recorded.
        std::vector<CallRecord> expectedSdk, expectedModule;
        if (c.sdkOne) {
            const CallRecord one{"LogEvent", {std::string("e"), std::string("p"), *c.sdkOne}};
            expectedSdk = {
                one,
                one,
                {"LogEvent",
                 {std::string("e"), std::vector<NamedValue>{{"p", *c.sdkArray}, {"q", std::string("x")}}}}};
            const CallRecord alone{"CustomEvent",
                                   {std::string("e"), std::vector<NamedValue>{{"p", *c.module}}}};
            expectedModule = {
                alone,
                alone,
                {"CustomEvent",
                 {std::string("e"), std::vector<NamedValue>{{"p", *c.module}, {"q", std::string("x")}}}}};
        } else {
            // One log for each of the three calls, counted separately for each adapter because
            // both refuse the type by themselves.
            EXPECT_EQ(log.Count(std::string("BackendAnalyticsService not support value type: ") + c.typeName),
                      3);
            EXPECT_EQ(log.Count(std::string("EngineAnalyticsService not support value type: ") + c.typeName),
                      3);
        }
        EXPECT_EQ(SdkEvents(), expectedSdk);
        EXPECT_EQ(ModuleEvents(), expectedModule);
        // A dropped type must not be logged as an error, since the call itself passed the
        // manager's checks.
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
}

TEST_F(AnalyticsTest, TheShortFormsBuildOneParameterOfTheirType) {
    StartManager();
    AnalyticsManager::LogEvent("e");
    AnalyticsManager::LogEvent("e", "s", "text");
    AnalyticsManager::LogEvent("e", "s", std::string("text2"));
    AnalyticsManager::LogEvent("e", "i", std::int32_t{1});
    AnalyticsManager::LogEvent("e", "l", std::int64_t{2});
    AnalyticsManager::LogEvent("e", "d", 3.5);
    AnalyticsManager::LogEvent("e", "f", 4.5f);
    // Two entries take the array form, so the SDK receives the 32-bit 1 as a 64-bit integer while
    // the module's record keeps it at 32 bits.
    AnalyticsManager::LogEvent("e", DictParameter{{"a", std::int32_t{1}}, {"b", "two"}});
    const std::vector<CallRecord> expected = {
        {"LogEvent", {std::string("e")}},
        {"LogEvent", {std::string("e"), std::string("s"), std::string("text")}},
        {"LogEvent", {std::string("e"), std::string("s"), std::string("text2")}},
        {"LogEvent", {std::string("e"), std::string("i"), std::int32_t{1}}},
        {"LogEvent", {std::string("e"), std::string("l"), std::int64_t{2}}},
        {"LogEvent", {std::string("e"), std::string("d"), 3.5}},
        {"LogEvent", {std::string("e"), std::string("f"), 4.5}},
        {"LogEvent",
         {std::string("e"), std::vector<NamedValue>{{"a", std::int64_t{1}}, {"b", std::string("two")}}}},
    };
    // Compares the whole history, so the order and number of calls count as well, and the start of
    // the manager must not have sent an event of its own.
    EXPECT_EQ(SdkEvents(), expected);
    EXPECT_EQ(ModuleEvents().back(),
              (CallRecord{"CustomEvent",
                          {std::string("e"),
                           std::vector<NamedValue>{{"a", std::int32_t{1}}, {"b", std::string("two")}}}}));
}

// Calls that the checks refuse, with the one error log each writes; nothing
// reaches a back end.
struct Refusal {
    const char* name;
    std::function<void()> call;
    // The complete list of error logs expected. An empty list stands for a call that sends nothing
    // and says nothing, as with the empty dictionary.
    std::vector<std::string> errors;
};

TEST_F(AnalyticsTest, TheParameterRulesRefuseWithTheirLogAndSendNothing) {
    StartManager();
    // The null pointers have declared types so that the compiler picks the overload for a
    // parameter, a list or a dictionary.
    const ParameterObject* none = nullptr;
    const std::vector<ParameterObject>* noList = nullptr;
    const DictParameter* noDict = nullptr;
    // Some rows break two rules at once to fix the order of the checks: with an empty event name
    // and an empty text, the log about the event name is the one expected.
    const Refusal refusals[] = {
        {"event name",
         [] { AnalyticsManager::LogEvent(""); },
         {"AnalyticsManager - Event name cannot empty"}},
        {"event name first",
         [] { AnalyticsManager::LogEvent("", "p", ""); },
         {"AnalyticsManager - Event name cannot empty"}},
        {"null parameter",
         [&] { AnalyticsManager::LogEvent("e", none); },
         {"AnalyticsManager - Parameter cannot null"}},
        {"nameless",
         [] { AnalyticsManager::LogEvent("e", ParameterObject("", 1)); },
         {"AnalyticsManager - Parameter name cannot empty"}},
        {"null value",
         [] { AnalyticsManager::LogEvent("e", ParameterObject("p", std::any())); },
         {"AnalyticsManager - Parameter value cannot null: p"}},
        {"null text",
         [] { AnalyticsManager::LogEvent("e", ParameterObject("p", static_cast<const char*>(nullptr))); },
         {"AnalyticsManager - Parameter value cannot null: p"}},
        {"empty text",
         [] { AnalyticsManager::LogEvent("e", "p", ""); },
         {"AnalyticsManager - Parameter string value cannot empty: p"}},
        {"null list",
         [&] { AnalyticsManager::LogEvent("e", noList); },
         {"AnalyticsManager - ListParameter cannot null"}},
        {"second of three null",
         [] {
             // The second and third entries are both bad, yet one log is expected, for b. Checking
             // stops at the first bad entry, and the valid a before it isn't sent either, so the
             // list is checked before anything goes out.
             AnalyticsManager::LogEvent(
                 "e", std::vector<ParameterObject>{ParameterObject("a", 1), ParameterObject("b", std::any()),
                                                   ParameterObject("c", "")});
         },
         {"AnalyticsManager - Parameter value cannot null: b"}},
        {"null dict",
         [&] { AnalyticsManager::LogEvent("e", noDict); },
         {"AnalyticsManager - DictParameter cannot null"}},
        {"dict key",
         [] {
             // The entry a is valid, but one bad key refuses the whole dictionary.
             AnalyticsManager::LogEvent("e", DictParameter{{"a", 1}, {"", 2}});
         },
         {"AnalyticsManager - Parameter name cannot empty"}},
        {"dict value",
         [] {
             // An empty std::any counts as a null value, just as it does for a single parameter.
             AnalyticsManager::LogEvent("e", DictParameter{{"a", std::any()}});
         },
         {"AnalyticsManager - Parameter value cannot null: a"}},
        {"dict empty text",
         [] {
             AnalyticsManager::LogEvent("e", DictParameter{{"a", std::string()}});
         },
         {"AnalyticsManager - Parameter string value cannot empty: a"}},
        {"empty dict", [] { AnalyticsManager::LogEvent("e", DictParameter{}); }, {}},
        {"property name",
         [] { AnalyticsManager::SetUserProperty("", "v"); },
         {"AnalyticsManager - UserProperty name cannot empty"}},
        {"property value",
         [] { AnalyticsManager::SetUserProperty("n", ""); },
         {"AnalyticsManager - UserProperty value cannot empty: n"}},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        ClearRecords();
        r.call();
        // Equality with the full list, not a search, so a second error log from the same call
        // would fail the case.
        EXPECT_EQ(log.Texts(LogLevel::Error), r.errors);
        EXPECT_TRUE(SdkEvents().empty());
        EXPECT_TRUE(ModuleEvents().empty());
        // SdkEvents filters on LogEvent, so the two property rows need this separate count to
        // prove that nothing was sent.
        EXPECT_EQ(sdk().recorder().Count("SetUserProperty"), 0u);
    }
    // No length or character rules: a text of one space passes, and an empty
    // list sends the bare event to every back end.
    ClearRecords();
    AnalyticsManager::LogEvent("e", "p", " ");
    // An empty list is treated differently from the empty dictionary above, which sends nothing.
    AnalyticsManager::LogEvent("x", std::vector<ParameterObject>{});
    EXPECT_EQ(SdkEvents(),
              (std::vector<CallRecord>{{"LogEvent", {std::string("e"), std::string("p"), std::string(" ")}},
                                       {"LogEvent", {std::string("x")}}}));
    EXPECT_EQ(ModuleEvents().size(), 2u);
    // The module's record carries an empty value list here, whereas an event logged by name alone
    // records no second argument at all.
    EXPECT_EQ(ModuleEvents()[1], (CallRecord{"CustomEvent", {std::string("x"), std::vector<NamedValue>{}}}));
}

// Every form of call, as made by the game before analytics is ready.
std::vector<std::pair<const char*, std::function<void()>>> EveryCall() {
    // The arguments are valid throughout, so the manager's state is the one reason left for a
    // refusal. A new form of call needs a row here to be covered in both states the test below
    // goes through.
    return {
        {"name", [] { AnalyticsManager::LogEvent("e"); }},
        {"parameter", [] { AnalyticsManager::LogEvent("e", ParameterObject("p", 1)); }},
        {"text", [] { AnalyticsManager::LogEvent("e", "p", "v"); }},
        {"int", [] { AnalyticsManager::LogEvent("e", "p", std::int32_t{1}); }},
        {"long", [] { AnalyticsManager::LogEvent("e", "p", std::int64_t{1}); }},
        {"double", [] { AnalyticsManager::LogEvent("e", "p", 1.0); }},
        {"float", [] { AnalyticsManager::LogEvent("e", "p", 1.0f); }},
        {"list",
         [] { AnalyticsManager::LogEvent("e", std::vector<ParameterObject>{ParameterObject("p", 1)}); }},
        {"dict",
         [] {
             AnalyticsManager::LogEvent("e", DictParameter{{"p", 1}});
         }},
        {"property", [] { AnalyticsManager::SetUserProperty("n", "v"); }},
    };
}

TEST_F(AnalyticsTest, EveryCallIsRefusedWithItsLogUntilTheManagerHasInitialized) {
    // No manager yet.
    for (const auto& [name, call] : EveryCall()) {
        SCOPED_TRACE(name);
        // Cleared before each call, so the comparison proves exactly one log for that form.
        log.Clear();
        call();
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"AnalyticsManager Instance not exist"});
    }
    EXPECT_FALSE(AnalyticsManager::CheckInstanceExist());
    // Asking for the initialized state without an instance must answer false and not fail.
    EXPECT_FALSE(AnalyticsManager::CheckInitialize());
    // A manager whose backend never answers stays at Initing.
    platform::sdk::SimulatedBackendSdk::Get().Script("CheckAndFixDependenciesAsync", {Outcome::Never(), {}});
    StartManager();
    // Confirms that the manager is really stuck waiting; otherwise the refusals below could come
    // from a failed start, which logs the same text.
    ASSERT_EQ(AnalyticsManager::Instance()->InitStatus(), InitStatus::Initing);
    for (const auto& [name, call] : EveryCall()) {
        SCOPED_TRACE(name);
        log.Clear();
        call();
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"AnalyticsManager not init success"});
    }
    EXPECT_TRUE(AnalyticsManager::CheckInstanceExist());
    EXPECT_FALSE(AnalyticsManager::CheckInitialize());
    // Covers both rounds of calls, since the recorders aren't cleared between them: refused events
    // are neither sent nor kept for later.
    EXPECT_TRUE(SdkEvents().empty());
    EXPECT_TRUE(ModuleEvents().empty());
    EXPECT_EQ(sdk().recorder().Count("SetUserProperty"), 0u);
}

TEST_F(AnalyticsTest, ABackEndThatThrowsIsLoggedAndTheNextStillReceivesTheCall) {
    StartManager();
    sdk().Script("LogEvent", {Outcome::Throws("sdk exploded"), {}});
    AnalyticsManager::LogEvent("first");
    // The exception is caught around the single back end and logged at its own level, apart from
    // the errors that the checks write.
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "sdk exploded"));
    EXPECT_EQ(ModuleEvents(), (std::vector<CallRecord>{{"CustomEvent", {std::string("first")}}}));
    // A name used twice: the engine's dictionary refuses, the backend sends.
    AnalyticsManager::LogEvent(
        "twice", std::vector<ParameterObject>{ParameterObject("a", 1), ParameterObject("a", 2)});
    // The failure belongs to the engine adapter alone. The manager's checks have no rule against
    // repeated names, so the list reaches both back ends.
    EXPECT_TRUE(
        log.Contains(LogLevel::Exception, "An item with the same key has already been added. Key: a"));
    EXPECT_EQ(SdkEvents().back().args[0], Arg(std::string("twice")));
    // A back end destroyed since: logged as a missing object, the other still served.
    engine->DestroyImmediate(
        engine->Find("Analytics")->GetComponent<BackendAnalyticsService::BackendAnalyticsService>());
    log.Clear();
    // The manager's list still holds the destroyed adapter. Using it raises the missing-object
    // exception, which is handled like a throwing SDK, so the loop goes on to the engine adapter.
    AnalyticsManager::LogEvent("after");
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Object reference not set to an instance of an object."));
    EXPECT_EQ(ModuleEvents().back(), (CallRecord{"CustomEvent", {std::string("after")}}));
}

TEST_F(AnalyticsTest, UserPropertiesAreSentWhenChangedAndARefusedValueIsOfferedAgainLater) {
    // The second argument is the starting last value. A number that the game won't report makes
    // the first real value count as a change.
    UserProperty<std::int32_t> level("level", -999);
    // Before initialization: refused and not remembered.
    level.SetIfChanged(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnalyticsManager Instance not exist"));
    // Had the refused 5 been stored, the same 5 after the start would look unchanged and would
    // never be sent.
    EXPECT_EQ(level.LastValue(), -999);
    StartManager();
    level.SetIfChanged(5);
    // Equal to the stored value, so it adds no record; the expected list holds a single level
    // entry.
    level.SetIfChanged(5);
    EXPECT_EQ(level.LastValue(), 5);
    UserProperty<float> ratio("ratio", 0);
    ratio.SetIfChanged(0.1f);
    // Compared with the last value, 0.1, and not with the starting 0, so going back to the start
    // is a change and is sent as "0".
    ratio.SetIfChanged(0);
    UserProperty<std::string> name("name", "");
    name.SetIfChanged("bob");
    UserProperty<std::int32_t> padded("padded", 0);
    // The width is a minimum: 7 becomes two spaces and 7, 8 with zeros becomes 008, and 12345 is
    // already longer than 3 and stays whole.
    padded.SetIfChanged_PadLeft(7, 3);
    padded.SetIfChanged_PadLeft(8, 3, '0');
    padded.SetIfChanged_PadLeft(12345, 3, '0');
    auto property = [](const char* n, const char* v) {
        return CallRecord{"SetUserProperty", {std::string(n), std::string(v)}};
    };
    EXPECT_EQ(
        sdk().recorder().Calls("SetUserProperty"),
        (std::vector<CallRecord>{property("level", "5"), property("ratio", "0.1"), property("ratio", "0"),
                                 property("name", "bob"), property("padded", "  7"),
                                 property("padded", "008"), property("padded", "12345")}));
    // One log for each property that got through: one level, two ratio, one name and three padded
    // make 7. The engine adapter refuses each by itself and doesn't stop the SDK from receiving
    // it.
    EXPECT_EQ(log.Count("EngineAnalyticsService not support SetUserProperty"), 7);
    // A value refused for its content is taken as offered.
    name.SetIfChanged("");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnalyticsManager - UserProperty value cannot empty: name"));
    // Unlike the refusal before initialization, this one updates the last value. Offering the same
    // empty text again would be no change.
    EXPECT_EQ(name.LastValue(), "");
}

// The list pairs a working adapter with a null entry, to show that one gap fails the whole start
// instead of being skipped.
TEST_F(AnalyticsTest, AMissingBackEndFailsTheStartAndEveryLaterCallIsRefused) {
    StartManager(R"({ "objects": [ { "id": 1, "name": "Analytics", "components": [
        { "type": "AnalyticsManager", "fields": { "listAnalyticsService": [
            { "ref": 1, "component": "EngineAnalyticsService" }, null ] } },
        { "type": "EngineAnalyticsService" } ] } ] })");
    AnalyticsManager* manager = AnalyticsManager::Instance();
    EXPECT_EQ(manager->InitStatus(), InitStatus::InitFailed);
    // The token must end on failure too, or code waiting on it would hang.
    EXPECT_EQ(manager->wtInit->Result(), InitStatus::InitFailed);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "AnalyticsManager init failed: list service contains null service"));
    log.Clear();
    AnalyticsManager::LogEvent("e");
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"AnalyticsManager not init success"});
    // The working engine adapter gets nothing either, because the call is refused before any back
    // end is tried.
    EXPECT_TRUE(ModuleEvents().empty());
}

TEST_F(AnalyticsTest, AnEmptyListStartsAtOnceAndTheTimedWaitEndsWithTheStatusReached) {
    StartManager(R"({ "objects": [ { "id": 1, "name": "Analytics", "components": [
        { "type": "AnalyticsManager" } ] } ] })");
    EXPECT_EQ(AnalyticsManager::Instance()->InitStatus(), InitStatus::InitSuccess);
    // No frame runs between asking and reading, so a timed wait requested after initialization
    // must already hold its result.
    EXPECT_EQ(AnalyticsManager::Instance()->GetWaitTokenInit(1)->Result(), InitStatus::InitSuccess);
    AnalyticsManager::LogEvent("nobody listens");
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(AnalyticsTest, TheTimedWaitGivesUpWithInitingWhileTheBackendNeverAnswers) {
    platform::sdk::SimulatedBackendSdk::Get().Script("CheckAndFixDependenciesAsync", {Outcome::Never(), {}});
    StartManager();
    // With scaled time frozen the wait must still run out, so its timeout can't depend on the time
    // scale.
    platform::Time::set_timeScale(0);
    auto wait = AnalyticsManager::Instance()->GetWaitTokenInit(1);
    // After these 63 frames the wait for 1 must still be open, and 4 frames later it must be over,
    // which brackets the timeout between frames 64 and 67.
    engine->RunFrames(5 + 58);
    EXPECT_FALSE(wait->IsFinished());
    engine->RunFrames(4);
    ASSERT_TRUE(wait->HasResulted());
    // Running out of time reports the status reached so far, Initing, and not a failure; the
    // manager itself is still waiting.
    EXPECT_EQ(wait->Result(), InitStatus::Initing);
}

}  // namespace
