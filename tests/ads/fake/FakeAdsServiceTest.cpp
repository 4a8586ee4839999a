// The simulated network end to end, with the project's own view templates:
// its views' buttons clicked through the event system, each active and show
// mode, and every result reaching the format managers' tokens and phase
// events; the banner's delayed view, the MRec no-op, the native fill, and a
// missing template failing its show.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "ads/AdsModule.h"
#include "ads/fake/FakeAdsService.h"
#include "ads/sample/TestAdsSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTypes.h"
#include "reactive/SubscribeExtension.h"
#include "tests/ads/AdsTestDoubles.h"
#include "tests/support/TempAssets.h"

using namespace adstest;
using namespace Morvane::AdsSystem::FakeAds;

namespace {

// Screen points of the view templates' buttons (the canvas centre is 540, 960).
constexpr platform::Vector2 kSkip{240, 360}, kFinish{540, 360}, kFail{840, 360};
// These two belong to the app-open view, 200 to each side of the centre; the three above belong to
// the full-screen view at 300 to each side. kFail and kFailed are therefore different points and
// cannot be swapped.
constexpr platform::Vector2 kSuccess{340, 360}, kFailed{740, 360};

// Puts the simulated network behind a real facade and plays the user with raycast clicks at fixed
// screen points. A test requests a show through a format manager, advances past the delay so that
// the view opens, clicks, and then reads the token, the phase events and the showing flags. The
// click runs the whole way back to the token within the call, so no frame is needed after it.
class FakeAdsServiceTest : public AdsFixture {
public:
    // Kept apart from Build so that other set-ups can prepare the engine in their own way and
    // still get the same network and facade.
    void SetUp() override {
        AdsFixture::SetUp();
        Build();
    }
    // Needs an engine that already exists. It registers the types, creates the network, adds the
    // facade and runs until start-up is over, so tests begin with a network that is ready.
    void Build() {
        platform::RegisterRenderTypes(engine->registry());
        platform::RegisterUiTypes(engine->registry());
        RegisterAdsTypes(engine->registry());
        fake = engine->CreateObject("Fake Ads")->AddComponent<FakeAdsService>();
        fake->serviceId = FakeAdsService::id;
        // The mode has to be set: the default, OnlyOnEditor, is never ready here, and each show
        // would end as NoAdsServiceReady.
        fake->activeMode = FakeAdsActiveMode::On;
        // The facade starts with an empty list and the network is appended before any frame runs,
        // so start-up still finds it.
        AddFacade({});
        facade->listAdsService.emplace_back(fake);
        RunUntilInitialized();
    }
    // Frames until the token finishes (at most `seconds`).
    template <class Token>
    void RunUntil(const Token& token, float seconds = 5) {
        // The limit is in virtual time. The loop also ends when the limit passes, so callers check
        // the token themselves; a token that is already finished costs no frame.
        const float end = Now() + seconds;
        while (!token->IsFinished() && Now() < end) engine->RunFrame();
    }
    // True means that the click hit something, so false shows that no view is open at that point.
    bool Click(platform::Vector2 at) { return system.Click(at) != nullptr; }

    platform::EventSystem system;  // a raycast click needs no event system object in the scene
    // The scene object owns this component. The pointer is replaced by each Build and must not be
    // used after the object is destroyed.
    FakeAdsService* fake = nullptr;
};

TEST_F(FakeAdsServiceTest, FullScreenViewButtonsDecideTheResult) {
    // The result is a plain int because the two formats have separate enums with the same numbers
    // here: 3 for the fail button, 4 for skip and 5 for finish.
    struct Case {
        const char* name;
        bool rewarded;
        platform::Vector2 button;
        int result;
    };
    const std::vector<Case> cases = {
        {"rewarded skip", true, kSkip, 4},          {"rewarded finish", true, kFinish, 5},
        {"rewarded fail", true, kFail, 3},          {"interstitial skip", false, kSkip, 4},
        {"interstitial finish", false, kFinish, 5}, {"interstitial fail", false, kFail, 3},
    };
    // All six cases run on one facade, so each also proves that the case before it left the
    // manager free to show again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> shown;
        // The subscription is made before Show, so the event cannot be missed however early the
        // show ends.
        auto sub = c.rewarded
                       ? Morvane::RxSystem::Subscribe(AdsManager::Rewarded().PhaseEvents.OnAfterShow,
                                                      [&](const OnAfterShowRewardedData& d) {
                                                          shown.push_back(static_cast<int>(d.showResult));
                                                      })
                       : Morvane::RxSystem::Subscribe(AdsManager::Interstitial().PhaseEvents.OnAfterShow,
                                                      [&](const OnAfterShowInterstitialData& d) {
                                                          shown.push_back(static_cast<int>(d.showResult));
                                                      });
        const float start = Now();
        // The token types differ by format. The base pointer is enough to ask whether the show is
        // finished, and the lambda keeps the typed token alive to read its result.
        std::shared_ptr<Morvane::RxSystem::WaitTokenBase> token;
        std::function<int()> result;
        if (c.rewarded) {
            auto t = AdsManager::Rewarded().Show("home", "x2");
            token = t;
            result = [t] { return static_cast<int>(t->Result()); };
        } else {
            auto t = AdsManager::Interstitial().Show("level", "end");
            token = t;
            result = [t] { return static_cast<int>(t->Result()); };
        }
        // The flag goes up in the Show call itself, before the view exists, so the delay already
        // counts as showing.
        EXPECT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
        // The view opens after delayShowAds of real time.
        engine->AdvanceSeconds(0.45f);
        // At 0.45 s the view is not open and the click meets nothing; at 0.55 s it is, which
        // places the delay at about 0.5 s.
        EXPECT_FALSE(Click(c.button));
        engine->AdvanceSeconds(0.1f);
        FakeAdsFullScreenUI* view = fake->FullScreenUI();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->gameObject()->activeInTree());
        // Both formats share one view, so the title has to be rewritten for each show; a title
        // left from an earlier case would fail here.
        EXPECT_EQ(view->textTitleAds->text(),
                  std::string("Đây là ") + (c.rewarded ? "rewarded" : "interstitial") + " ads test");
        EXPECT_GT(Now() - start, 0.5f);
        EXPECT_TRUE(Click(c.button));
        EXPECT_FALSE(view->gameObject()->activeInTree());
        EXPECT_FALSE(Click(c.button));  // hidden: nothing left to press
        ASSERT_TRUE(token->IsFinished());
        EXPECT_EQ(result(), c.result);
        // The vector holds exactly one entry, so the event fired once and carried the same result
        // as the token.
        EXPECT_EQ(shown, std::vector<int>{c.result});
        EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
        // The callback writes to a vector that lives only for this pass, so it has to be detached
        // before the next show raises the event.
        sub->Dispose();  // a subscription lasts until disposed
    }
}

TEST_F(FakeAdsServiceTest, AppOpenViewAndSilentMode) {
    auto token = AdsManager::AppOpen().Show();
    engine->AdvanceSeconds(0.6f);
    EXPECT_TRUE(Click(kSuccess));
    EXPECT_EQ(token->Result(), ShowAppOpenResult::Success);
    // A second request on the same view shows that a finished show leaves the view usable.
    auto failed = AdsManager::AppOpen().Show();
    engine->AdvanceSeconds(0.6f);
    EXPECT_TRUE(Click(kFailed));
    EXPECT_EQ(failed->Result(), ShowAppOpenResult::Failed);

    // Silent: the full-screen ads end at once without a view; the app-open ad still opens its view.
    fake->SetShowMode(FakeAdsShowMode::Silent);
    // The results are read in the same statement as the request, so silent shows finish inside
    // Show. The interstitial reports Skipped and the rewarded ad Finished.
    EXPECT_EQ(AdsManager::Interstitial().Show()->Result(), ShowInterstitialResult::Skipped);
    EXPECT_EQ(AdsManager::Rewarded().Show()->Result(), ShowRewardedResult::Finished);
    // No full-screen show has opened a view in this test, yet the accessor still returns one, and
    // it is inactive.
    EXPECT_FALSE(fake->FullScreenUI()->gameObject()->activeInTree());
    auto silentOpen = AdsManager::AppOpen().Show();
    engine->AdvanceSeconds(0.6f);
    EXPECT_TRUE(fake->AppOpenUI()->gameObject()->activeInTree());
    EXPECT_TRUE(Click(kSuccess));
    EXPECT_EQ(silentOpen->Result(), ShowAppOpenResult::Success);
}

TEST_F(FakeAdsServiceTest, ActiveModesDecideReadiness) {
    // Both modes give the same answer outside the editor: the network stays in the list but is not
    // ready, so each manager refuses at once.
    for (FakeAdsActiveMode mode : {FakeAdsActiveMode::Off, FakeAdsActiveMode::OnlyOnEditor}) {
        fake->SetActiveMode(mode);
        EXPECT_FALSE(fake->IsReady());
        EXPECT_EQ(AdsManager::Rewarded().Show()->Result(), ShowRewardedResult::NoAdsServiceReady);
        EXPECT_EQ(AdsManager::Banner().Show()->Result(), ShowBannerResult::NoAdsServiceReady);
    }
    EXPECT_EQ(FakeAdsService().activeMode, FakeAdsActiveMode::OnlyOnEditor);  // the default never shows
    // A value outside the known modes counts as not ready and logs an error that ends with its
    // number.
    fake->SetActiveMode(static_cast<FakeAdsActiveMode>(7));
    EXPECT_FALSE(fake->IsReady());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Chưa code ActiveMode này: 7"));
}

TEST_F(FakeAdsServiceTest, BannerMRecAndNative) {
    auto banner = AdsManager::Banner().Show();
    // A banner counts as "will show" from the request on and as "showing" only when its view is
    // up, so the two queries differ during the delay.
    EXPECT_TRUE(AdsManager::Banner().IsAnyShowingOrWillShow());
    EXPECT_FALSE(AdsManager::Banner().IsAnyShowing());
    engine->AdvanceSeconds(1.05f);
    EXPECT_EQ(banner->Result(), ShowBannerResult::Success);
    EXPECT_TRUE(AdsManager::Banner().IsAnyShowing());
    AdsManager::Banner().HideAll();
    // Hiding clears both states at once, without waiting for a frame.
    EXPECT_FALSE(AdsManager::Banner().IsAnyShowingOrWillShow());

    // This show has no delay and the result is there when the call returns.
    EXPECT_EQ(AdsManager::MRec().Show(MRecPosition::Centered)->Result(), ShowMRecResult::Success);

    auto layout = std::make_shared<NativeLayout>();
    // The layout is given one image slot, which the show is expected to fill; an empty list would
    // leave no image to check.
    layout->listImage.emplace_back();
    std::string headline;
    // The headline is followed through its set action and the price through the stored content, so
    // both ways of receiving a text are covered.
    layout->textHeadline.RegisterSetContentAction([&](const std::string& t) { headline = t; });
    auto native = AdsManager::Native().Show(layout);
    // At 0.9 s the native ad is still loading; the helper then waits for the rest, within its
    // limit of 5 s.
    engine->AdvanceSeconds(0.9f);
    EXPECT_FALSE(native->IsFinished());
    RunUntil(native);
    EXPECT_EQ(native->Result(), ShowNativeResult::Success);
    EXPECT_EQ(headline, "Fake Headline");
    EXPECT_EQ(layout->textPrice.content(), "Fake Price");
    const float rating = layout->starRating.content();
    EXPECT_GE(rating, 4.0f);
    EXPECT_LE(rating, 5.0f);
    // The rating has one decimal: 4.3 times ten is a whole number, while 4.35 would miss by half.
    // The tolerance takes up float rounding.
    EXPECT_NEAR(rating * 10, std::round(rating * 10), 1e-4);
    ASSERT_NE(layout->mainIcon.content().Lock(), nullptr);
    EXPECT_EQ(layout->mainIcon.content()->width, 64);
    ASSERT_NE(layout->listImage[0].content().Lock(), nullptr);
}

TEST_F(FakeAdsServiceTest, PlacementLists) {
    auto& rewarded = *fake->Rewarded();
    EXPECT_EQ(rewarded.GetListPlacementName(), std::vector<std::string>{"default"});
    // The name alone decides what a duplicate is: the key "x" is new, but the name "default" is
    // taken, so the call is refused and logged.
    EXPECT_FALSE(rewarded.AddPlacement("default", "x"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Đã tồn tại placement với name: default"));
    EXPECT_TRUE(rewarded.AddPlacement("bonus", "y"));
    EXPECT_TRUE(rewarded.RemovePlacement("bonus"));
    // Removing a name that is no longer listed returns false and does not throw.
    EXPECT_FALSE(rewarded.RemovePlacement("bonus"));
    EXPECT_EQ(fake->Native()->GetListPlacement()[0].key, "fake_placement_id_default");
}

// The network's object deactivated or destroyed during a show's delay, or
// (full-screen, app-open) while its view waits for a button: the show ends as
// Failed with a log and no format is left showing; a button pressed on the
// view afterwards finishes nothing.
TEST_F(FakeAdsServiceTest, AShowWhoseNetworkObjectGoesAwayEndsAsFailed) {
    struct Case {
        const char* format;
        // The full-screen view opens at about 0.5 s, so 0.2 falls in the delay and 0.6 after the
        // opening. Banner and native are still waiting at 0.5 s, which makes one case enough for
        // them.
        float after;  // seconds of the show before the object goes away
        bool destroy;
    };
    std::vector<Case> cases;
    // Each way of going away has three formats at two moments plus banner and native, so eight
    // cases, sixteen in all.
    for (bool destroy : {false, true}) {
        for (const char* format : {"rewarded", "interstitial", "appOpen"}) {
            cases.push_back({format, 0.2f, destroy});  // during the delay
            cases.push_back({format, 0.6f, destroy});  // the view is open
        }
        cases.push_back({"banner", 0.5f, destroy});
        cases.push_back({"native", 0.5f, destroy});
    }
    for (const Case& c : cases) {
        // Turned into a std::string so that the comparisons below look at the text and not at
        // pointers.
        const std::string format = c.format;
        SCOPED_TRACE(format + (c.destroy ? " destroyed" : " deactivated") + " after " +
                     std::to_string(c.after));
        // Every case needs a network and facade of its own, since the case before may have
        // destroyed the object. The log starts afresh too, so an earlier error line cannot satisfy
        // the check.
        TearDown();
        AdsFixture::SetUp();
        Build();
        std::shared_ptr<Morvane::RxSystem::WaitTokenBase> token;
        std::function<int()> result;
        // Generic because each format returns its own token type; exactly one of the calls below
        // fills in both variables.
        auto keep = [&](auto t) {
            token = t;
            result = [t] { return static_cast<int>(t->Result()); };
        };
        if (format == "rewarded") keep(AdsManager::Rewarded().Show());
        if (format == "interstitial") keep(AdsManager::Interstitial().Show());
        if (format == "appOpen") keep(AdsManager::AppOpen().Show());
        if (format == "banner") keep(AdsManager::Banner().Show());
        if (format == "native") keep(AdsManager::Native().Show(std::make_shared<NativeLayout>()));
        engine->AdvanceSeconds(c.after);
        // The show has to be running still, or the checks below would only see a result that it
        // reached by itself.
        ASSERT_FALSE(token->IsFinished());
        if (c.destroy)
            engine->Destroy(fake->gameObject());
        else
            fake->gameObject()->SetActive(false);
        // The frame lets the engine carry out the change and end the show before the token is
        // read.
        engine->RunFrame();

        ASSERT_TRUE(token->HasResulted());
        // Failed has the number 2 in the native enum and 3 in the other four.
        EXPECT_EQ(result(), format == "native" ? 2 : 3);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 "fake " + format +
                                     " ads show ended as Failed: the network's object was deactivated or "
                                     "destroyed. Ads Placement: default"));
        EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
        // A destroyed network cannot be touched any more, so the checks that use its pointer are
        // left to the deactivated cases.
        if (c.destroy) continue;
        EXPECT_FALSE(fake->bannerWillShow);
        fake->gameObject()->SetActive(true);
        // Only the 0.6 s cases have an open view; 0.5 is not greater than 0.5, so banner and
        // native skip the click.
        if (c.after > 0.5f) {
            // The abandoned show has logged its own error, which must go before the late click can
            // be shown to add none.
            log.Clear();
            EXPECT_TRUE(Click(format == "appOpen" ? kSuccess : kFinish));
            // The click lands on a button that would normally give another result, yet the token
            // keeps the first one.
            EXPECT_EQ(result(), 3);
            EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
        }
    }
}

// A network whose view templates are missing.
class FakeAdsWithoutTemplatesTest : public FakeAdsServiceTest {
public:
    // Prepares the engine itself instead of calling the parent, because the engine must be rooted
    // in the empty folder. The static state is reset before the engine is made, and Build comes
    // last because it needs both.
    void SetUp() override {
        MorvaneRx::ResetForTests();
        AdsManager::ResetForTests();
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{empty.root()});
        engine->LoadEmptyScene("Ads");
        MorvaneRx::AutoInitialize();
        engine->RunFrame();
        Build();
    }
    // Nothing is put into this folder, so each view template lookup comes up empty.
    testsupport::TempAssets empty;
};

TEST_F(FakeAdsWithoutTemplatesTest, AMissingViewFailsTheShowWithALog) {
    auto token = AdsManager::Rewarded().Show();
    RunUntil(token, 2);
    // Fatal because the wait may also have ended at its limit of 2 s, and the result below means
    // something only for a finished token.
    ASSERT_TRUE(token->IsFinished());
    EXPECT_EQ(token->Result(), ShowRewardedResult::Failed);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error,
                     "Cannot found AdsFullScreenFakeUI at path: Resources/Morvane/AdsSystem/FakeAds/Fake Ads "
                     "Full Screen UI"));
    EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
    // The failed rewarded show must have let go of its state; the banner and app-open requests
    // then run into their own absent templates, one after the other.
    auto banner = AdsManager::Banner().Show();
    RunUntil(banner, 2);
    EXPECT_EQ(banner->Result(), ShowBannerResult::Failed);
    auto open = AdsManager::AppOpen().Show();
    RunUntil(open, 2);
    EXPECT_EQ(open->Result(), ShowAppOpenResult::Failed);
}

}  // namespace

namespace {

// The sample component over the simulated network, from engine data: its
// button methods, called the way an editor-set event calls them.
TEST(FakeAdsSampleSceneTest, TheSampleComponentShowsEveryFormatOnTheSimulatedNetwork) {
    testsupport::TempAssets assets;
    // The project's templates are copied next to a scene written for this test, so one root serves
    // both. The source path is relative, hence the hint about the working folder.
    for (const char* name : {"Fake Ads Full Screen UI", "Fake Ads Banner UI", "Fake Ads App Open UI"}) {
        std::ifstream in(std::string("assets/resources/Morvane/AdsSystem/FakeAds/") + name + ".json");
        ASSERT_TRUE(in) << "run from the project folder";
        assets.Resource(std::string("Morvane/AdsSystem/FakeAds/") + name,
                        std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // The facade's list refers to the network by object id and component type. The delay is cut to
    // 0.2 s, which is why the waits of 0.3 s below are enough.
    assets.Scene("Ads", R"({ "objects": [
      { "id": 1, "name": "Ads Manager", "components": [
          { "type": "AdsManager", "fields": { "listAdsService": [ { "ref": 2, "component": "FakeAdsService" } ] } },
          { "type": "TestAdsSystem" } ] },
      { "id": 2, "name": "Fake Ads", "parent": 1, "components": [
          { "type": "FakeAdsService", "fields": { "serviceId": "fake", "activeMode": "On", "delayShowAds": 0.2 } } ] }
    ] })");
    // Capture begins before the engine exists so that the lines logged during start-up are
    // included.
    platform::LogCapture log;
    MorvaneRx::ResetForTests();
    AdsManager::ResetForTests();
    {
        platform::Engine engine(platform::EngineOptions{assets.root()});
        // The scene names its components by type, so every type has to be registered before the
        // scene is loaded.
        platform::RegisterRenderTypes(engine.registry());
        platform::RegisterUiTypes(engine.registry());
        RegisterAdsTypes(engine.registry());
        ASSERT_TRUE(engine.LoadScene("Ads"));
        MorvaneRx::AutoInitialize();
        engine.AdvanceSeconds(0.5f);
        EXPECT_TRUE(log.Contains("AdsManager On Has Instance: True"));
        EXPECT_TRUE(log.Contains("AdsManager On Initialized: True"));
        auto* sample = engine.Find("Ads Manager")->GetComponent<Demo::TestAdsSystem>();
        // The methods are found by name in the registry and not called directly, so a method that
        // is no longer registered shows up here.
        const platform::TypeEntry* entry = engine.registry().Find("TestAdsSystem");
        ASSERT_NE(entry, nullptr);
        auto call = [&](const char* method) { (*engine.registry().FindMethod(*entry, method))(*sample, {}); };
        platform::EventSystem system;
        call("ShowRewarded");
        engine.AdvanceSeconds(0.3f);
        // Each full-screen show has to be ended by a click before the next is requested, since the
        // formats share one showing state.
        ASSERT_NE(system.Click(kFinish), nullptr);
        EXPECT_TRUE(log.Contains("Show rewarded: Finished"));
        call("ShowInter");
        engine.AdvanceSeconds(0.3f);
        ASSERT_NE(system.Click(kSkip), nullptr);
        EXPECT_TRUE(log.Contains("Show inter: Skipped"));
        call("ShowAppOpen");
        engine.AdvanceSeconds(0.3f);
        ASSERT_NE(system.Click(kSuccess), nullptr);
        EXPECT_TRUE(log.Contains("Show AppOpen: Success"));
        call("ShowBanner");
        // The banner needs no click, only time: 1.1 s takes it past its delay, and the result is
        // logged without further input.
        engine.AdvanceSeconds(1.1f);
        EXPECT_TRUE(log.Contains("Show banner: Success"));
        call("HideAllBanner");
        EXPECT_FALSE(AdsManager::Banner().IsAnyShowing());
    }
    // Runs after the block has destroyed the engine, so the static state is cleared last and the
    // next test starts without this facade.
    AdsManager::ResetForTests();
    MorvaneRx::ResetForTests();
}

}  // namespace
