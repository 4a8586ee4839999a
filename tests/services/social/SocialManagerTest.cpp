// The social manager on the simulated SDK: one initialization (and its
// failure), the advertiser switches remembered until it, pause while the SDK
// covers the game, the clean-up of the SDK's extra event systems, and login.

#include "tests/services/social/SocialFixture.h"

namespace Morvane::SocialSystem::testing {
namespace {

using platform::LogLevel;
using platform::sdk::Arg;
using platform::sdk::Delivery;
using platform::sdk::Outcome;

// Turns automatic initialization off, so that each test chooses when Initialize runs and can
// script the SDK first.
class SocialManagerTest : public SocialFixture {
protected:
    void BeforeLoad() override { autoInit = false; }
    void SetUp() override {
        // Must precede the base SetUp, which copies the flag into the scene text.
        autoInit = false;
        SocialFixture::SetUp();
    }
};

TEST_F(SocialManagerTest, TrackingSwitchesAskedBeforeInitializationAreAppliedOnceWithTheLastValue) {
    // The two-frame delay keeps initialization pending, so the Initializing status and the absence
    // of tracking calls can be checked before the answer arrives.
    sdk().Script("Init", {Outcome::Ok(), Delivery::AfterFrames(2)});
    SocialManager::SetNecessariesForAdsTracking(true);
    SocialManager::SetNecessariesForAdsTracking(false);
    EXPECT_TRUE(SocialManager::needSetNecessariesForAdsTrackingAfterInit());
    manager()->Initialize();
    EXPECT_EQ(manager()->initStatus(), InitStatus::Initializing);
    EXPECT_EQ(sdk().recorder().Count("SetAdvertiserTrackingEnabled"), 0u);
    engine->RunFrames(4);
    EXPECT_EQ(manager()->initStatus(), InitStatus::InitSuccess);
    // One element, false: of the two requests made earlier, true and then false, only the last
    // reached the SDK, and only once.
    EXPECT_EQ(ArgsOf("SetAdvertiserIDCollectionEnabled"), (std::vector<Arg>{false}));
    EXPECT_EQ(ArgsOf("SetAdvertiserTrackingEnabled"), (std::vector<Arg>{false}));
    EXPECT_FALSE(SocialManager::needSetNecessariesForAdsTrackingAfterInit());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SetNecessariesForAdsTracking: False"));
    EXPECT_EQ(sdk().recorder().Count("ActivateApp"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SocialManager initialization completed"));

    // Once initialized, a switch applies at once.
    SocialManager::SetNecessariesForAdsTracking(true);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SetNecessariesForAdsTracking: True"));
    EXPECT_TRUE(sdk().advertiserIdCollection());
    EXPECT_TRUE(sdk().advertiserTracking());

    // The SDK is started once.
    manager()->Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cannot init because current is not waitInit: InitSuccess"));
    EXPECT_EQ(sdk().recorder().Count("Init"), 1u);
}

TEST_F(SocialManagerTest, AnSdkAlreadyInitializedIsTakenAsIs) {
    sdk().Init(nullptr, nullptr);
    // Forgets the direct Init call above, so the count of 0 below speaks for the manager alone.
    sdk().recorder().Clear();
    manager()->Initialize();
    EXPECT_EQ(manager()->initStatus(), InitStatus::InitSuccess);
    EXPECT_EQ(sdk().recorder().Count("Init"), 0u);
}

TEST_F(SocialManagerTest, AFailedInitializationSetsTheFailedStatusAndLoginIsRefused) {
    // The two ways to fail: an error reported through the callback a frame later, and an exception
    // thrown from the Init call itself.
    const platform::sdk::CallScript failures[] = {{Outcome::Fault({"no network"}), Delivery::AfterFrames(1)},
                                                  {Outcome::Throws("sdk missing"), Delivery::Inline()}};
    for (const auto& failure : failures) {
        // Drops the manager of the previous round, so that the reloaded scene supplies a new one
        // in its initial state. With the old one still registered, the new one would count as a
        // duplicate and Initialize would find a finished status.
        SocialManager::ResetForTests();
        engine->LoadScene("Boot");
        ASSERT_NE(manager(), nullptr);
        sdk().Script("Init", failure);
        manager()->Initialize();
        engine->RunFrames(3);
        EXPECT_EQ(manager()->initStatus(), InitStatus::InitFailed);
        auto login = manager()->Login();
        // No frame runs between Login and this check, so a refusal has to be complete when Login
        // returns.
        ASSERT_TRUE(login->HasResulted());
        EXPECT_FALSE(login->Result().Success);
        EXPECT_EQ(login->Result().Error(), "Not Initialize");
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Can't login because it hasn't been initialized successfully: InitFailed"));
    }
    // The log is not cleared between rounds, so both messages can be checked here. A reported
    // failure is logged as an error, a thrown one as an exception.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SocialManager initialization failed: no network"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "sdk missing"));
}

TEST_F(SocialManagerTest, TheSdkCoveringTheGameStopsTimeAndUncoveringRestoresItOnce) {
    manager()->Initialize();
    platform::Time::set_timeScale(0.5f);
    // False means the game is hidden. The manager stores the current scale, 0.5, and sets the
    // scale to 0.
    sdk().SimulateHide(false);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // The scale is already 0 at this second call. Storing it again would replace 0.5 with 0, and
    // uncovering would leave the game stopped.
    sdk().SimulateHide(false);  // the first stored scale is kept
    EXPECT_EQ(manager()->oldTimeScale(), 0.5f);
    // A delay of 0 frames still waits for the next frame, unlike the calls without a delivery
    // argument, which take effect at once.
    sdk().SimulateHide(true, Delivery::AfterFrames(0));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);  // not yet delivered
    engine->RunFrame();
    EXPECT_EQ(platform::Time::timeScale(), 0.5f);
    EXPECT_FALSE(manager()->oldTimeScale().has_value());
    platform::Time::set_timeScale(2);
    sdk().SimulateHide(true);  // nothing stored: nothing changes
    EXPECT_EQ(platform::Time::timeScale(), 2.0f);
}

TEST_F(SocialManagerTest, EventSystemsKeptAcrossLoadsAreRemovedSoOneRemainsInTheScene) {
    // One in the scene and one kept: the kept one goes.
    platform::EventSystem* kept = KeptEventSystem("EventSystem (sdk)");
    SocialManager::DeleteEventSystemCreateBySocial();
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Destroyed an event system kept across scene loads: EventSystem (sdk)"));
    // Lets a frame pass after the removal before counting what is left: one scene system plus one
    // kept makes two, and one must remain.
    engine->RunFrame();
    ASSERT_EQ(LiveEventSystems().size(), 1u);
    EXPECT_EQ(LiveEventSystems()[0]->gameObject()->name(), "Scene Event System");
    (void)kept;

    // Only the scene's: nothing happens.
    log.Clear();
    SocialManager::DeleteEventSystemCreateBySocial();
    EXPECT_TRUE(log.Texts().empty());

    // All kept: the first stays and moves to the active scene.
    engine->Find("Scene Event System")->SetActive(false);
    KeptEventSystem("First");
    KeptEventSystem("Second");
    SocialManager::DeleteEventSystemCreateBySocial();
    engine->RunFrame();
    ASSERT_EQ(LiveEventSystems().size(), 1u);
    platform::SceneObject* first = LiveEventSystems()[0]->gameObject();
    EXPECT_EQ(first->name(), "First");
    // Belonging to the active scene means that it is no longer kept and will go away with that
    // scene.
    EXPECT_EQ(first->scene(), engine->activeScene());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Destroyed an event system kept across scene loads: Second"));
}

TEST_F(SocialManagerTest, TheSdksOwnEventSystemIsRemovedWhenInitializationCompletes) {
    sdk().ApplySettings(nlohmann::json::parse(R"({ "createsEventSystem": true })"));
    // The delay separates the SDK's creation of its event system, visible right after Initialize
    // as a count of two, from the completion that triggers the clean-up.
    sdk().Script("Init", {Outcome::Ok(), Delivery::AfterFrames(1)});
    manager()->Initialize();
    EXPECT_EQ(LiveEventSystems().size(), 2u);
    engine->RunFrames(3);
    ASSERT_EQ(LiveEventSystems().size(), 1u);
    EXPECT_EQ(LiveEventSystems()[0]->gameObject()->name(), "Scene Event System");
}

// One login outcome. A cancelled login has success false and an empty error, which is how it
// differs from a failed one.
struct LoginCase {
    const char* name;
    platform::sdk::CallScript script;
    std::vector<std::string> permissions;
    bool success;
    const char* error;
};

// Adds only the parameter interface, since the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class SocialLoginTest : public SocialManagerTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(SocialLoginTest, Outcomes) {
    const LoginCase& c = GetParam();
    manager()->Initialize();
    EXPECT_FALSE(manager()->IsLoggedIn());
    EXPECT_EQ(manager()->UserID(), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot get UserID because the user is not logged in to the social network"));
    EXPECT_EQ(manager()->AccessTokenString(), std::nullopt);
    sdk().Script("LogInWithReadPermissions", c.script);
    auto token = manager()->Login(c.permissions);
    // Stops as soon as the token finishes, so inline cases run no frame. The limit of five keeps a
    // login that never answers from hanging the test, and the assertion after it reports that
    // case.
    for (int i = 0; i < 5 && !token->IsFinished(); ++i) engine->RunFrame();
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result().Success, c.success);
    EXPECT_EQ(token->Result().Error(), c.error);
    // The SDK's result is attached whatever the outcome, error and cancellation included.
    EXPECT_TRUE(token->Result().result.has_value());
    // An empty list reaches the SDK as no list.
    const Arg sent = sdk().recorder().Calls("LogInWithReadPermissions").at(0).args.at(0);
    if (c.permissions.empty())
        EXPECT_EQ(sent, Arg{});
    else
        EXPECT_EQ(sent, Arg{c.permissions});
    EXPECT_TRUE(log.Contains(
        LogLevel::Info, std::string("Social login finished, logged in: ") + (c.success ? "True" : "False")));
    EXPECT_EQ(manager()->IsLoggedIn(), c.success);
    if (c.success) {
        EXPECT_EQ(manager()->UserID(), "10000000000001");
        EXPECT_EQ(manager()->AccessTokenString(), "simulated-access-token");
        // A second login succeeds at once and carries no result.
        auto again = manager()->Login();
        ASSERT_TRUE(again->HasResulted());
        EXPECT_TRUE(again->Result().Success);
        EXPECT_FALSE(again->Result().result.has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Info, "You are already logged in"));
    }
    // The access token must not appear in any log message, whatever the outcome.
    for (const std::string& text : log.Texts())
        EXPECT_EQ(text.find("simulated-access-token"), std::string::npos);
}

// The lambda makes each case name part of the test name, so names must be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sdk, SocialLoginTest,
    ::testing::Values(
        LoginCase{
            "Success", {Outcome::Ok(), Delivery::AfterFrames(1)}, {"public_profile", "email"}, true, ""},
        LoginCase{"SuccessNoList", {Outcome::Ok(), Delivery::Inline()}, {}, true, ""},
        LoginCase{"Error", {Outcome::Fault({"denied"}), Delivery::AfterFrames(1)}, {}, false, "denied"},
        LoginCase{"Cancelled", {Outcome::Canceled(), Delivery::Inline()}, {"email"}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialManagerTest, LoginBeforeInitializationIsRefused) {
    auto token = manager()->Login();
    ASSERT_TRUE(token->HasResulted());
    EXPECT_FALSE(token->Result().Success);
    EXPECT_EQ(token->Result().Error(), "Not Initialize");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Can't login because it hasn't been initialized successfully: WaitInit"));
    // The refusal comes from the manager itself, before the SDK is asked.
    EXPECT_EQ(sdk().recorder().Count("LogInWithReadPermissions"), 0u);
}

TEST_F(SocialManagerTest, ThePictureNeedsALoginAndItsAddressEscapesTheUserId) {
    auto texture = manager()->GetAvatarTexture();
    ASSERT_TRUE(texture->IsFaulted());
    EXPECT_EQ(texture->ErrorMessage(), "The user is not logged in to the social network");
    EXPECT_TRUE(manager()->GetAvatarSprite()->IsFaulted());
    EXPECT_EQ(manager()->AvatarUrl("10000000000001"),
              "https://graph.example.com/10000000000001/picture?type=square&width=100&height=100");
    // The whole id must stay a single path segment: each slash becomes %2F, the question mark %3F
    // and the space %20. The dots inside this longer id are left alone.
    EXPECT_EQ(manager()->AvatarUrl("a/../b?c d"),
              "https://graph.example.com/a%2F..%2Fb%3Fc%20d/picture?type=square&width=100&height=100");
    // An id of just two dots would read as a step up to the parent path, so here the dots are
    // escaped as well.
    EXPECT_EQ(manager()->AvatarUrl(".."),
              "https://graph.example.com/%2E%2E/picture?type=square&width=100&height=100");
}

// Keeps the default autoInit of true, so the scene's manager starts by itself.
class AutoInitTest : public SocialFixture {};

TEST_F(AutoInitTest, TheManagerInitializesAtStartAndASecondOneDestroysItsObject) {
    // Loading the scene alone does not initialize. That happens in the first frame.
    EXPECT_EQ(sdk().recorder().Count("Init"), 0u);
    engine->RunFrame();
    EXPECT_EQ(sdk().recorder().Count("Init"), 1u);
    EXPECT_EQ(manager()->initStatus(), InitStatus::InitSuccess);
    SocialManager* first = manager();
    engine->LoadScene("Boot");  // the first scene again: its manager is a duplicate
    engine->RunFrame();
    // The same pointer after the reload shows that the first manager survives the scene change,
    // while the new one is gone after a frame and never reaches the SDK.
    EXPECT_EQ(manager(), first);
    EXPECT_EQ(engine->FindObjectsOfType<SocialManager>().size(), 1u);
    EXPECT_EQ(sdk().recorder().Count("Init"), 1u);
}

}  // namespace
}  // namespace Morvane::SocialSystem::testing
