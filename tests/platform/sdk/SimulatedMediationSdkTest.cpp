// The simulated ad mediation SDK: the key kept as a secret, the initialized
// event and its consent state, per-unit load and show outcomes in their
// event order, views at positions, calls before initialization, handler lists
// changed during a dispatch, and its engine-data settings.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/mediation/SimulatedMediationSdk.h"

using namespace platform;
using namespace platform::sdk;

namespace {

// Calls go in through the MediationSdk interface, outcomes are scripted on the simulated side, and
// the tests compare the events that come out, mostly as strings in arrival order. An outcome has
// to be scripted before the call it is meant for, as each call takes the next one waiting or falls
// back to a default. Only the initialization test runs engine frames; elsewhere outcomes arrive
// inside the call itself. The SDK instances are shared by the whole process, so their state is
// reset around each test.
class SimulatedMediationSdkTest : public ::testing::Test {
protected:
    // Handlers added by the tests capture the fixture or locals by reference, so none of them may
    // be called once its test has ended.
    void SetUp() override { SimulatedSdks::ResetAll(); }
    void TearDown() override { SimulatedSdks::ResetAll(); }
    SimulatedMediationSdk& sim = SimulatedMediationSdk::Get();
    MediationSdk& sdk = MediationSdk::Instance();
    LogCapture log;

    // Every full-screen event of the rewarded format, as "event unit [detail]".
    std::vector<std::string> WatchRewarded() {
        auto& e = sdk.Events().rewarded;
        e.onAdLoadedEvent.Add([this](const std::string& u, const AdInfo&) { seen.push_back("loaded " + u); });
        // Code and message both go into the text, so Failed(204, "No Fill") on u1 reads
        // "loadFailed u1 204 No Fill".
        e.onAdLoadFailedEvent.Add([this](const std::string& u, const ErrorInfo& err) {
            seen.push_back("loadFailed " + u + " " + std::to_string(err.code) + " " + err.message);
        });
        e.onAdDisplayedEvent.Add(
            [this](const std::string& u, const AdInfo&) { seen.push_back("displayed " + u); });
        e.onAdDisplayFailedEvent.Add([this](const std::string& u, const ErrorInfo& err, const AdInfo&) {
            seen.push_back("displayFailed " + u + " " + std::to_string(err.code));
        });
        e.onAdReceivedRewardEvent.Add(
            [this](const std::string& u, const Reward&, const AdInfo&) { seen.push_back("reward " + u); });
        e.onAdHiddenEvent.Add([this](const std::string& u, const AdInfo&) { seen.push_back("hidden " + u); });
        e.onAdRevenuePaidEvent.Add([this](const std::string& u, const AdInfo& info) {
            seen.push_back("paid " + u + " " + info.adFormat);
        });
        return {};
    }
    // Handlers append in call order, so comparing the whole vector checks the order and also that
    // no extra event came.
    std::vector<std::string> seen;
};

TEST_F(SimulatedMediationSdkTest, TheKeyIsASecretAndTheInitializedEventCarriesTheConsentState) {
    Engine engine;
    std::vector<ConsentDialogState> states;
    sdk.Events().onSdkInitializedEvent.Add(
        [&](const SdkConfiguration& c) { states.push_back(c.consentDialogState); });
    sdk.SetSdkKey("very-secret-key");
    // The recorder keeps the call but not the key's text; KeyEquals is how a test can still check
    // which key was set.
    EXPECT_EQ(sim.recorder().Calls("SetSdkKey")[0].ToString().find("very-secret-key"), std::string::npos);
    EXPECT_TRUE(sim.KeyEquals("very-secret-key"));

    // A delay of three frames means the answer comes in the fourth: nothing after RunFrames(3),
    // the event after one more RunFrame.
    sim.Script("InitializeSdk", {Outcome::Ok("applies"), Delivery::AfterFrames(3)});
    sdk.InitializeSdk({"a", "b"});
    EXPECT_FALSE(sdk.IsInitialized());
    engine.RunFrames(3);
    EXPECT_TRUE(states.empty());
    engine.RunFrame();
    EXPECT_EQ(states, (std::vector<ConsentDialogState>{ConsentDialogState::Applies}));
    EXPECT_TRUE(sdk.IsInitialized());
    sim.SetConsentDialogState(ConsentDialogState::DoesNotApply);
    sdk.InitializeSdk({});  // no value: the SDK's own state
    EXPECT_EQ(states.back(), ConsentDialogState::DoesNotApply);
    // Never raises no event, so the count stays at the two states from the earlier calls.
    sim.Script("InitializeSdk", {Outcome::Never(), {}});
    sdk.InitializeSdk({});
    EXPECT_EQ(states.size(), 2u);
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("very-secret-key"), std::string::npos);
}

TEST_F(SimulatedMediationSdkTest, LoadsAnswerFromTheUnitsQueueThenTheDefaultAndEarlyCallsAreLogged) {
    WatchRewarded();
    // Each unit has its own queue, used front to back. The first u1 load takes the failure, the
    // second takes Never, and the third finds the queue empty and loads by default.
    sim.ScriptLoad("u1", AdLoadScript::Failed(204, "No Fill"));
    sim.ScriptLoad("u1", AdLoadScript::Never());
    sdk.LoadRewardedAd("u1");
    // The early call is only warned about, not refused: it still uses up a script entry and raises
    // its failure event.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Mediation SDK: LoadRewardedAd was called before the SDK was initialized"));
    sdk.LoadRewardedAd("u2");  // another unit: the default
    sdk.LoadRewardedAd("u1");  // never answers
    sdk.LoadRewardedAd("u1");  // queue empty: the default
    EXPECT_EQ(seen, (std::vector<std::string>{"loadFailed u1 204 No Fill", "loaded u2", "loaded u1"}));
    EXPECT_EQ(sim.recorder().Count("LoadRewardedAd"), 4u);
}

TEST_F(SimulatedMediationSdkTest, ShowOutcomesRaiseTheirEventsInOrder) {
    struct Case {
        AdShowOutcome outcome;
        std::vector<std::string> events;
    };
    // Revenue is paid right after the display, before any reward or closing. The reward may come
    // on either side of the hidden event, so code that listens can't take hidden as the last word.
    // A failed display raises neither displayed, paid nor hidden.
    const std::vector<Case> cases{
        {AdShowOutcome::DisplayedThenHidden, {"displayed u", "paid u REWARDED", "hidden u"}},
        {AdShowOutcome::RewardThenHidden, {"displayed u", "paid u REWARDED", "reward u", "hidden u"}},
        {AdShowOutcome::HiddenThenReward, {"displayed u", "paid u REWARDED", "hidden u", "reward u"}},
        {AdShowOutcome::DisplayFailed, {"displayFailed u -23"}},
        {AdShowOutcome::Never, {}}};
    WatchRewarded();
    for (const Case& c : cases) {
        // The handlers are registered once for all cases, so the events of the previous case must
        // go before the exact comparison.
        seen.clear();
        sim.ScriptShow("u", AdShowScript::Of(c.outcome));
        sdk.ShowRewardedAd("u");
        EXPECT_EQ(seen, c.events) << static_cast<int>(c.outcome);
    }
}

TEST_F(SimulatedMediationSdkTest, ViewsAreCreatedAtTheirPositionAndReportOpeningAndClosing) {
    std::vector<std::string> events;
    auto& e = sdk.Events().mRec;
    e.onAdLoadedEvent.Add([&](const std::string& u, const AdInfo&) { events.push_back("loaded " + u); });
    e.onAdExpandedEvent.Add([&](const std::string& u, const AdInfo&) { events.push_back("expanded " + u); });
    e.onAdCollapsedEvent.Add(
        [&](const std::string& u, const AdInfo&) { events.push_back("collapsed " + u); });
    // Nothing here asks for a load, yet a loaded event arrives before the view is opened.
    sdk.CreateMRec("m", AdViewPosition::CenterLeft);
    sdk.ShowMRec("m");
    sdk.ShowMRec("m");  // already open: no event
    sdk.HideMRec("m");
    // Hiding a unit that has no view is harmless to the caller: it leaves a warning in the log.
    sdk.HideBanner("none");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded m", "expanded m", "collapsed m"}));
    EXPECT_EQ(sim.MRecView("m")->position, AdViewPosition::CenterLeft);
    EXPECT_FALSE(sim.MRecView("m")->visible);
    // The position is recorded by its name, so the expected argument is a string and not the
    // enumerator.
    EXPECT_EQ(sim.recorder().Calls("CreateMRec")[0].args,
              (std::vector<Arg>{std::string("m"), std::string("CenterLeft")}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Mediation SDK: HideBanner of a unit without a view"));
    sdk.ShowMediationDebugger();
    EXPECT_EQ(sim.debuggerShown(), 1);
}

TEST_F(SimulatedMediationSdkTest, AHandlerRemovedDuringADispatchIsNotCalledAndOneAddedWaits) {
    SdkEvent<int> event;
    std::vector<std::string> calls;
    // Zero can stand for "no handler yet" because Add returns it when it refuses a null handler.
    // The first handler reads both ids by reference, as second gets its value only after that
    // handler exists.
    SdkEvent<int>::Id second = 0, added = 0;
    event.Add([&](const int& v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);
        // The check on added keeps the second Invoke from adding another handler.
        if (!added) added = event.Add([&](const int& w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Add([&](const int& v) { calls.push_back("second " + std::to_string(v)); });
    const SdkEvent<int>::Id self = event.Add([&](const int&) { calls.push_back("self"); });
    event.Add([&, self](const int&) { event.Remove(self); });
    // In the first round the second handler is removed before its turn and the added one waits,
    // giving "first 1", "self". The last handler then removes self, so the second round gives
    // "first 2", "added 2".
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self", "first 2", "added 2"}));
    EXPECT_EQ(event.Add(nullptr), 0u);
    EXPECT_FALSE(event.Remove(second));
}

TEST_F(SimulatedMediationSdkTest, SettingsScriptUnitsAndBadOnesNameTheirField) {
    WatchRewarded();
    // In the settings, load is a list that fills the unit's queue, while show is a single outcome.
    SimulatedSdks::ApplySettings(nlohmann::json::parse(R"({"mediation": {
        "consentDialogState": "applies", "networkName": "Net A", "revenue": 0.25,
        "adUnits": {"u": {"load": [{"outcome": "loadFailed", "code": 3, "message": "x"}, {"outcome": "loaded"}],
                          "show": {"outcome": "rewardThenHidden"}}}}})"));
    std::vector<AdInfo> paid;
    sdk.Events().rewarded.onAdRevenuePaidEvent.Add(
        [&](const std::string&, const AdInfo& i) { paid.push_back(i); });
    sdk.LoadRewardedAd("u");
    sdk.LoadRewardedAd("u");
    sdk.ShowRewardedAd("u");
    EXPECT_EQ(seen[0], "loadFailed u 3 x");
    EXPECT_EQ(seen[1], "loaded u");
    // Index 4 follows from two loads (0 and 1), then displayed (2) and paid (3) from the show.
    EXPECT_EQ(seen[4], "reward u");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].networkName, "Net A");
    EXPECT_DOUBLE_EQ(paid[0].revenue, 0.25);
    // The message is checked as well as the type, since it must lead whoever edits the settings to
    // the unit and the allowed words.
    try {
        SimulatedSdks::ApplySettings(
            nlohmann::json::parse(R"({"mediation": {"adUnits": {"u": {"show": {"outcome": "boom"}}}}})"));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "mediation: adUnits.u: unknown show outcome \"boom\" (one of \"displayedThenHidden\", "
                  "\"rewardThenHidden\", \"hiddenThenReward\", \"displayFailed\", \"never\")");
    }
    // A value of the wrong JSON type must also surface as invalid_argument, not as the JSON
    // library's own type error.
    EXPECT_THROW(
        SimulatedSdks::ApplySettings(nlohmann::json::parse(R"({"mediation": {"consentDialogState": 1}})")),
        std::invalid_argument);
}

}  // namespace
