// The start-up sequence on the virtual clock, in a boot scene of its own: the
// order of its steps and logs, the attribution host, the remote-config fetch
// bound, the coin default on a first and a later launch, both orders of the
// mediation start, SDK waits without a time limit, and a last step whose
// analytics refresh throws.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/scene/SceneTransitioner.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/progress/Progressor.h"
#include "framework/ui/window/Window.h"
#include "game/boot/BootGame.h"
#include "game/data/OpenGameDI.h"
#include "game/money/MoneyDI.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/WaitingOn.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "platform/sdk/mediation/SimulatedMediationSdk.h"
#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"
#include "platform/sdk/social/SimulatedSocialSdk.h"
#include "platform/ui/UiTypes.h"
#include "services/remoteconfig/RemoteConfigModule.h"
#include "services/social/SocialManager.h"
#include "tests/game/GameServicesFixture.h"

namespace {

using platform::sdk::CallScript;
using platform::sdk::ConsentDialogState;
using platform::sdk::Delivery;
using platform::sdk::Outcome;

// A boot whose analytics refresh throws, as a broken source would.
class BootGameWithFailingAnalytics : public BootGame {
protected:
    // The message is what the last test looks for in the log, so the two texts must stay equal.
    void SomeAnalytics() override { throw std::runtime_error("user properties unreadable"); }
};

// What the tests vary in the boot scene. The defaults give the ordinary boot.
struct BootOptions {
    std::string host;
    // With true, the ads object is active when the scene loads, so the ads manager can start the
    // mediation SDK before the boot reaches its own start.
    bool adsActiveFromStart = false;
    // The component type written into the scene. It must be a name known to the component
    // registry, which is why the failing variant is registered in RegisterTypes.
    std::string bootType = "BootGame";
};

// Builds the scene text around the three options. Objects refer to each other by id, so an id
// changed here must be changed in every ref. The loading window, the purchase manager and, by
// default, the ads object start inactive, because the tests watch the boot switch them on. The
// host is pasted in unescaped, so it has to be valid inside a JSON string already.
std::string BootScene(const BootOptions& o) {
    return R"({ "objects": [
  { "id": 1, "name": "Boot Game", "components": [
      { "type": ")" +
           o.bootType + R"(", "fields": {
          "sceneTransitioner": { "ref": 30, "component": "SceneTransitioner" },
          "mediationAdsService": { "ref": 61, "component": "MediationAdsService" },
          "listGameObjectEnableAfterAskATT": [ { "ref": 60 } ],
          "iapManager": { "ref": 50 },
          "attributionCustomHost": ")" +
           o.host + R"(" } } ] },
  { "id": 30, "name": "Scene Transitioner", "components": [
      { "type": "RectTransform" },
      { "type": "SceneTransitioner", "fields": {
          "window": { "ref": 31, "component": "Window" },
          "progressor": { "ref": 32, "component": "Progressor" }, "minDuration": 1 } } ] },
  { "id": 31, "name": "Loading Window", "parent": 30, "active": false, "components": [
      { "type": "RectTransform" },
      { "type": "Window", "fields": { "openDuration": 0.2, "closeDuration": 0.2, "ignoreTimeScale": true } } ] },
  { "id": 32, "name": "Loading Bar", "parent": 31, "components": [
      { "type": "RectTransform" }, { "type": "Progressor" } ] },
  { "id": 60, "name": "Ads Manager", "active": )" +
           (o.adsActiveFromStart ? "true" : "false") + R"(, "components": [
      { "type": "AdsManager", "fields": { "listAdsService": [ { "ref": 61, "component": "MediationAdsService" } ] } } ] },
  { "id": 61, "name": "Mediation", "parent": 60, "components": [
      { "type": "MediationAdsService", "fields": { "serviceId": "mediation", "sdkKey": "key",
          "rewarded": { "listPlacementAndroid": [ { "name": "default", "key": "rewarded-unit" } ] } } } ] },
  { "id": 190, "name": "Analytics", "components": [
      { "type": "AnalyticsManager", "fields": { "listAnalyticsService": [
          { "ref": 190, "component": "BackendAnalyticsService" } ] } },
      { "type": "BackendAnalyticsService" } ] },
  { "id": 191, "name": "Remote Config", "components": [
      { "type": "RemoteConfigManager", "fields": {
          "remoteConfigService": { "ref": 191, "component": "BackendRemoteConfigService" } } },
      { "type": "BackendRemoteConfigService", "fields": { "expiredMinutes": 0 } } ] },
  { "id": 52, "name": "Social Manager", "components": [
      { "type": "SocialManager", "fields": { "autoInit": true } } ] },
  { "id": 50, "name": "IAP Manager", "active": false, "components": [] }
] })";
}

// Each test loads a small boot scene over simulated SDKs and runs it frame by frame on the virtual
// clock. Tests that need several boots call TearDown and SetUp themselves, so both must work
// repeatedly within one test.
class BootGameTest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        gametest::GameServicesTest::SetUp();
        // These two are reset through static calls, apart from the engine, so it is done both
        // before and after each test. Otherwise one boot could find what another left behind.
        Morvane::SocialSystem::SocialManager::ResetForTests();
        Morvane::SceneTransitionerSystem::SceneTransitioner::ResetForTests();
        // The scene the boot ends in. Its name must equal BootGame::gameSceneName, since InSandBox
        // compares the active scene with that; its content does not matter.
        assets.Scene("SandBox", R"({"objects": [{"id": 1, "name": "Level", "components": []}]})");
        // No consent answer is needed in this state, so the boot passes that step by itself. The
        // state's name also appears in the log, where the order test looks for it.
        mediation().SetConsentDialogState(ConsentDialogState::DoesNotApply);
    }
    void TearDown() override {
        // A boot that hangs on purpose leaves its step registered here, and the next boot would
        // start with that text.
        platform::WaitingOn::Clear();
        gametest::GameServicesTest::TearDown();
        Morvane::SocialSystem::SocialManager::ResetForTests();
        Morvane::SceneTransitionerSystem::SceneTransitioner::ResetForTests();
    }
    // The scene loader finds components by name, so each module whose types appear in the boot
    // scene is registered here, on top of those the base fixture adds.
    void RegisterTypes(platform::ComponentRegistry& registry) override {
        gametest::GameServicesTest::RegisterTypes(registry);
        platform::RegisterUiTypes(registry);
        Morvane::RegisterFrameworkUiTypes(registry);
        Morvane::SceneTransitionerSystem::RegisterSceneTransitionerTypes(registry);
        Morvane::RemoteConfigSystem::RegisterRemoteConfigTypes(registry);
        Morvane::SocialSystem::RegisterSocialTypes(registry);
        registry.Register<BootGameWithFailingAnalytics>("BootGameWithFailingAnalytics");
    }

    static platform::sdk::SimulatedMediationSdk& mediation() {
        return platform::sdk::SimulatedMediationSdk::Get();
    }
    static platform::sdk::SimulatedSocialSdk& social() { return platform::sdk::SimulatedSocialSdk::Get(); }

    // Loads the boot scene; the boot starts with the next frame.
    BootGame* Boot(const BootOptions& options = {}) {
        assets.Scene("Boot", BootScene(options));
        EXPECT_TRUE(engine->LoadScene("Boot"));
        platform::SceneObject* object = engine->Find("Boot Game");
        // Null when the object or its component is missing, so tests that use the pointer check it
        // first. It is a raw pointer into the boot scene and must not be used once the game scene
        // has replaced that scene.
        return object ? object->GetComponent<BootGame>() : nullptr;
    }
    bool InSandBox() const { return engine->activeScene().name == BootGame::gameSceneName; }
    // Frames until the game scene is active, at most `limit` seconds; the unscaled time then.
    std::optional<float> RunUntilSandBox(float limit = 30) {
        // The limit counts virtual seconds, which pass only through the frames run here. A boot
        // that hangs therefore ends as an empty result and a failed assertion, not as a test that
        // never returns.
        const float end = platform::Time::unscaledTime() + limit;
        while (platform::Time::unscaledTime() < end) {
            engine->RunFrame();
            if (InSandBox()) return platform::Time::unscaledTime();
        }
        return std::nullopt;
    }
    // Where a log line stands among the captured lines; -1 when missing.
    long IndexOf(const std::string& text) const {
        // Compares whole lines and returns the first match, so order checks are about first
        // occurrences.
        const std::vector<std::string> texts = log.Texts();
        const auto it = std::find(texts.begin(), texts.end(), text);
        return it == texts.end() ? -1 : static_cast<long>(it - texts.begin());
    }
    // The unscaled time of the first frame after which `condition` holds.
    template <class F>
    std::optional<float> TimeWhen(F condition, float limit = 30) {
        const float end = platform::Time::unscaledTime() + limit;
        while (platform::Time::unscaledTime() < end) {
            // A frame runs before the condition is looked at, so a condition that already holds is
            // reported one frame later. The time bounds in the tests leave room for that.
            engine->RunFrame();
            if (condition()) return platform::Time::unscaledTime();
        }
        return std::nullopt;
    }
};

TEST_F(BootGameTest, TheStepsRunInOrderBehindTheLoadingWindowAndEndInTheGameScene) {
    // A backend that answers 2 s after its start, so the fake progress shows.
    platform::sdk::SimulatedBackendSdk::Get().SetDefault(
        "CheckAndFixDependenciesAsync", CallScript{Outcome::Ok("Available"), Delivery::AfterFrames(120)});
    BootGame* boot = Boot();
    ASSERT_NE(boot, nullptr);
    // The raw pointer above dangles after the scene change. This reference can still be asked
    // then, and shows that the boot object is gone.
    const platform::Ref<BootGame> bootRef(boot);
    auto* transitioner = engine->Find("Scene Transitioner")
                             ->GetComponent<Morvane::SceneTransitionerSystem::SceneTransitioner>();
    Morvane::WindowSystem::Window* window = transitioner->Window();
    platform::SceneObject* ads = boot->listGameObjectEnableAfterAskATT.at(0).Lock();
    // Copied out of the boot object so that it can be polled up to the scene change without going
    // through the boot.
    const platform::Ref<platform::SceneObject> iap = boot->iapManager;
    ASSERT_NE(ads, nullptr);

    // Five frames, then the frame rate; the window opens before the mediation SDK starts.
    engine->RunFrames(5);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(mediation().recorder().Count("InitializeSdk"), 0u);
    // This moment is the zero point for the times below, both the wait before the ads object and
    // the filling of the bar.
    const auto started = TimeWhen([] { return mediation().recorder().Count("InitializeSdk") == 1; });
    ASSERT_TRUE(started);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(ads->activeFlag());

    // The ads object waits 1 s of real time after the mediation step; the bar fills meanwhile.
    const auto adsActive = TimeWhen([ads] { return ads->activeFlag(); });
    ASSERT_TRUE(adsActive);
    EXPECT_NEAR(*adsActive - *started, 1.0f, 0.1f);
    // The bar fills evenly over seven seconds from the mediation start, so one second gives 1/7,
    // about 0.143. The same rule is checked again when the backend answers: after 3 seconds, for
    // example, it would stand at about 0.429.
    EXPECT_NEAR(transitioner->Progressor()->Progress(), 1.0f / 7, 0.02f);
    // The backend has not answered yet, so the step must still name it. The next wait ends once
    // that name disappears from the step.
    EXPECT_EQ(boot->currentStep(), "BootGame: InitAndWaitSdk (BackendManager initialization)");
    const auto backendReady =
        TimeWhen([boot] { return boot->currentStep().find("BackendManager") == std::string::npos; });
    ASSERT_TRUE(backendReady);
    EXPECT_NEAR(transitioner->Progressor()->Progress(), (*backendReady - *started) / 7, 0.02f);

    // The purchase manager's object comes up in the frame of the config id and the scene load.
    const auto iapActive = TimeWhen([&iap] { return iap.Lock() && iap.Lock()->activeFlag(); });
    ASSERT_TRUE(iapActive);
    EXPECT_GE(IndexOf("GameConfigId: local"), 0);
    EXPECT_GE(IndexOf("open_app"), 0);
    // The game scene is being loaded but is not active yet, so the purchase manager comes up while
    // the boot scene is still there.
    EXPECT_TRUE(transitioner->IsTransitioning());
    ASSERT_TRUE(RunUntilSandBox());
    EXPECT_FALSE(bootRef.Lock()) << "the boot scene is gone with its sequence";
    const long consent = IndexOf("DoesNotApply");
    const long tracking = IndexOf("SetNecessariesForAdsTracking: True");
    const long configId = IndexOf("GameConfigId: local");
    const long openApp = IndexOf("open_app");
    // A missing line has index -1, which would pass as earlier than any other. Checking the first
    // index is enough: each later one must be greater than the one before it, so it cannot be -1
    // either.
    ASSERT_GE(consent, 0);
    EXPECT_LT(consent, tracking);
    EXPECT_LT(tracking, configId);
    EXPECT_LT(configId, openApp);
    EXPECT_EQ(DataSystem::OpenGameDI::NumberOfTimeOpenGame(), 1);
    // The coins a first launch starts with.
    EXPECT_EQ(DataSystem::Money::MoneyDI::Coin().Amount(), platform::Decimal(200));
    // The user properties go out before the app-open event.
    const std::vector<std::string> events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "LogEvent(\"open_app\")");
    EXPECT_FALSE(Properties().empty());
    // A finished boot must not leave a step behind that still claims to be waiting.
    EXPECT_TRUE(platform::WaitingOn::What().empty());
}

TEST_F(BootGameTest, ABlankHostLeavesTheAttributionHostUntouchedAndAnyOtherIsSet) {
    struct Case {
        std::string host;
        bool set;
    };
    // The doubled backslashes reach the scene text as JSON escapes, so the third host is read as a
    // tab, a space and a newline. Blank therefore covers other whitespace as well as spaces.
    const Case cases[] = {{"", false}, {"   ", false}, {"\\t \\n", false}, {"attribution.example.com", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("host \"" + c.host + "\"");
        // The fixture is already set up when the loop begins, so each case first takes that down.
        // The recorder then holds the calls of this boot alone.
        TearDown();
        SetUp();
        BootOptions options;
        options.host = c.host;
        Boot(options);
        ASSERT_TRUE(RunUntilSandBox());
        // The comparison is with a whole list, so a second SetHost call would fail the case as
        // well.
        const std::vector<std::string> calls = Texts(attribution().recorder(), "SetHost");
        if (c.set)
            EXPECT_EQ(calls, std::vector<std::string>{"SetHost(\"\", \"attribution.example.com\")"});
        else
            EXPECT_TRUE(calls.empty());
    }
}

TEST_F(BootGameTest, AFetchThatNeverAnswersDelaysTheBootByAboutThreeSecondsAndTheIdStaysLocal) {
    // The fetch never completes, so only the boot's own time bound can end the wait.
    platform::sdk::SimulatedRemoteConfigSdk::Get().SetDefault(
        "FetchAsync", CallScript{Outcome::Never(), Delivery::Inline()});
    BootGame* boot = Boot();
    // The analytics manager is ready long before; the boot waits for it, then for the fetch.
    const auto fetchWait =
        TimeWhen([boot] { return boot->currentStep().find("RemoteConfigManager") != std::string::npos; });
    ASSERT_TRUE(fetchWait);
    EXPECT_TRUE(Morvane::AnalyticsSystem::AnalyticsManager::IsInitialized());
    const auto logged = TimeWhen([this] { return IndexOf("GameConfigId: local") >= 0; });
    ASSERT_TRUE(logged);
    // The lower bound shows that the boot really waited for the fetch, the upper one that it gave
    // up after about three seconds. The margins allow for the frames on which the two moments are
    // noticed.
    EXPECT_GT(*logged - *fetchWait, 2.9f);
    EXPECT_LT(*logged - *fetchWait, 3.2f);
    EXPECT_TRUE(RunUntilSandBox(5));
}

TEST_F(BootGameTest, ALaterLaunchKeepsTheStoredCoinsAndCountsTheOpen) {
    // Each launch spends some coins; the next one, in a new engine over the same save folder, keeps them.
    struct Launch {
        int spend;
        int coinsAfterBoot;
    };
    // The first launch starts at 200 and spends 143, which leaves 57. The second finds 57 and
    // spends all of it. The third must find 0: a stored zero is a balance, not a missing value
    // that would bring back the 200.
    const Launch launches[] = {{143, 200}, {57, 57}, {0, 0}};
    int number = 0;
    for (const Launch& l : launches) {
        SCOPED_TRACE("launch " + std::to_string(++number));
        // The first launch uses the fixture as the framework set it up. Later ones rebuild the
        // engine and read what the launch before them saved.
        if (number > 1) {
            TearDown();
            SetUp();
        }
        Boot();
        ASSERT_TRUE(RunUntilSandBox());
        EXPECT_EQ(DataSystem::Money::MoneyDI::Coin().Amount(), platform::Decimal(l.coinsAfterBoot));
        EXPECT_EQ(DataSystem::OpenGameDI::NumberOfTimeOpenGame(), number);
        DataSystem::Money::MoneyDI::Coin().Minus(platform::Decimal(l.spend));
        Morvane::RxSystem::MorvaneRx::onApplicationPause.Emit(true);  // written, as the app's pause does
    }
}

// The parameter is true when the ads object is active from the start and so asks for the mediation
// SDK ahead of the boot.
class MediationOrderTest : public BootGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MediationOrderTest, TheSdkStartsOnceAndOnlyTheBootsOwnStartSwitchesTrackingOn) {
    const bool adsFirst = GetParam();
    BootOptions options;
    options.adsActiveFromStart = adsFirst;
    Boot(options);
    // This line is logged when the SDK is asked to start although that has already happened. It
    // must appear only when the ads side came first, so in the other order the wait is expected to
    // run out; three seconds keep that short.
    const auto bootAsked = TimeWhen([this] { return IndexOf("Đã hoặc đang init rồi") >= 0; }, 3);
    EXPECT_EQ(bootAsked.has_value(), adsFirst);
    ASSERT_TRUE(RunUntilSandBox());
    // Two parties ask for the SDK in one of the orders, yet it may be started just once in both.
    EXPECT_EQ(mediation().recorder().Count("InitializeSdk"), 1u);
    // Tracking depends on who started the SDK. If the boot did, it is switched on with one call
    // and logged; if the ads side was first, there is no call and it stays off. The ads manager
    // ends up initialized either way.
    EXPECT_EQ(social().advertiserTracking(), !adsFirst);
    EXPECT_EQ(social().recorder().Count("SetAdvertiserTrackingEnabled"), adsFirst ? 0u : 1u);
    EXPECT_EQ(IndexOf("SetNecessariesForAdsTracking: True") >= 0, !adsFirst);
    EXPECT_TRUE(Morvane::AdsSystem::AdsManager::IsInitialized());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, MediationOrderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "AdsFacadeFirst" : "BootFirst"; });

TEST_F(BootGameTest, AnSdkThatNeverAnswersKeepsTheBootOnTheLoadingScreenWithoutATimeLimit) {
    struct Case {
        const char* what;
        // A plain function pointer, so the scripts below must be lambdas without captures. They
        // can still reach the mediation SDK because its accessor is static.
        void (*script)();
        std::string step;
    };
    const Case cases[] = {
        {"backend check",
         [] {
             platform::sdk::SimulatedBackendSdk::Get().SetDefault(
                 "CheckAndFixDependenciesAsync", CallScript{Outcome::Never(), Delivery::Inline()});
         },
         "BootGame: InitAndWaitSdk (BackendManager initialization)"},
        {"mediation initialization",
         [] {
             mediation().SetDefault("InitializeSdk", CallScript{Outcome::Never(), Delivery::Inline()});
         },
         "BootGame: AskATT (MediationAdsService initialization and consent)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Scripted after SetUp and before the boot, so the silent answer is in place when the boot
        // first asks.
        c.script();
        BootGame* boot = Boot();
        ASSERT_NE(boot, nullptr);
        // Ten minutes of virtual time, far more than an ordinary boot takes, so a time limit
        // hidden in either wait would show up here.
        engine->AdvanceSeconds(600);
        EXPECT_FALSE(InSandBox());
        EXPECT_EQ(boot->currentStep(), c.step);
        // The global record of what is being waited on has to name the same step as the boot does,
        // so a stuck start can be told from outside the boot object.
        EXPECT_EQ(platform::WaitingOn::What(), c.step);
        EXPECT_LT(IndexOf("open_app"), 0);
        // The pointer is still good here because the boot scene was never left.
        EXPECT_FALSE(boot->iapManager.Lock()->activeFlag());
    }
}

TEST_F(BootGameTest, AnAnalyticsRefreshThatThrowsIsLoggedAndTheGameSceneStillLoads) {
    BootOptions options;
    // Swaps the component type in the scene; the rest of the boot is the ordinary one.
    options.bootType = "BootGameWithFailingAnalytics";
    Boot(options);
    ASSERT_TRUE(RunUntilSandBox());
    // The message has to reach the log, as an exception or as an error; the test accepts either
    // level.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "user properties unreadable") ||
                log.Contains(platform::LogLevel::Error, "user properties unreadable"));
    // The failing refresh must not cost a new player the starting coins.
    EXPECT_EQ(DataSystem::Money::MoneyDI::Coin().Amount(), platform::Decimal(200));
}

}  // namespace
