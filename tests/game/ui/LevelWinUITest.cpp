// The level result screen as the player meets it: the view opened as the
// screen controller opens it, the arrow over milestones 0, 100, 200, 300 with
// bonuses 2, 3, 5, the buttons pressed, a rewarded ad that finishes, fails or
// never answers, the cheat flag that skips the ad, the coin fly's timing and
// the coins it credits. Virtual clock, 10 ms frames.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/formats/rewarded/RewardedAds.h"
#include "framework/sound/SoundModule.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/anim/ViewAnimTween.h"
#include "game/cheat/CheatDI.h"
#include "game/level/AdShowWait.h"
#include "game/money/MoneyDI.h"
#include "game/ui/LevelFailedUI.h"
#include "game/ui/LevelWinUI.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/EngineData.h"
#include "platform/core/Time.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/GameServicesFixture.h"
#include "tests/support/SourceDir.h"

namespace UI {
namespace {

using DataSystem::Money::MoneyDI;
using DataSystem::Money::MoneyTransactionData;
using Morvane::AdsSystem::AdsManager;
using Morvane::AdsSystem::OnAfterShowRewardedData;
using Morvane::AdsSystem::ShowRewardedResult;
using Morvane::AdsSystem::FakeAds::FakeAdsActiveMode;
using Morvane::AdsSystem::FakeAds::FakeAdsShowMode;
using Morvane::ViewAnimSystem::ViewAnimInstant;

// Builds the result screen in code, or from the shipped scene's objects, and plays it through:
// open the view, set the outcome and the coins, press a button, run frames until the view closes.
// The fixture subscribes to the wallet's transactions and, on request, to the rewarded ads'
// results, so the tests judge the screen by what it paid, when, and what it asked the ads for.
// Time moves only with the frames a test runs; this step is the length of nearly all of them, and
// the time tolerances below are sized to it.
constexpr float kFrame = 0.01f;

// Log lines of any level holding `part`.
int LinesWith(const platform::LogCapture& log, std::string_view part) {
    int n = 0;
    for (const std::string& text : log.Texts())
        if (text.find(part) != std::string::npos) ++n;
    return n;
}

class LevelWinUITest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        GameServicesTest::SetUp();
        // The reset comes before the subscription below, so it cannot drop the fixture's own
        // observer.
        MoneyDI::onTransaction().ResetForTests();
        StartAnalytics();
        // Keeps each transaction together with the real time it arrived, which the timing test
        // measures against.
        credits =
            Morvane::RxSystem::Subscribe(MoneyDI::onTransaction(), [this](const MoneyTransactionData& d) {
                heard.push_back(d);
                creditedAt.push_back(platform::Time::realtimeSinceStartup());
            });
    }
    void TearDown() override {
        // The wallets' stream outlives the test.
        if (credits) credits->Dispose();
        // Null unless the test called ListenToRewardedRequests.
        if (requests) requests->Dispose();
        GameServicesTest::TearDown();
    }

    platform::SceneObject* Make(const std::string& name, platform::SceneObject* parent) {
        platform::SceneObject* o = engine->CreateObject(name);
        o->AddComponent<platform::RectTransform>();
        if (parent) o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    platform::RectTransform* Rect(platform::SceneObject* o) {
        return o->GetComponent<platform::RectTransform>();
    }

    // The screen on its view, laid out as in the game scene, started and closed.
    void BuildScreen(int coinImages = 10, std::vector<float> bonuses = {2, 3, 5}) {
        // The default bonuses fit the four milestones set below, which bound three intervals; a
        // shorter list is how a test asks for a mismatch.
        platform::SceneObject* root = Make("Level Win UI", nullptr);
        view = root->AddComponent<ViewAnimInstant>();
        titleWin = Make("Title Win", root);
        titleLose = Make("Title Lose", root);
        light = Make("Light", root);
        claim = Make("Button Claim", root)->AddComponent<platform::Button>();
        platform::SceneObject* noThanksObject = Make("Button No Thanks", root);
        noThanks = noThanksObject->AddComponent<platform::Button>();
        // Hidden from the start: the screen itself has to bring the button up, after its delay or
        // after a refused ad.
        noThanksObject->SetActive(false);
        noThanksLabel = Make("Text", noThanksObject)->AddComponent<platform::TextLabel>();
        arrow = Rect(Make("Arrow", root));
        textCoinEarned = Make("Coin Earned", root)->AddComponent<platform::TextLabel>();
        textCoinAds = Make("Coin Ads", root)->AddComponent<platform::TextLabel>();
        coinBar = Rect(Make("Coin Bar", root));
        coinBar->set_localPosition({400, 900, 0});
        textCoin = Make("Coin Bar Text", coinBar->gameObject())->AddComponent<platform::TextLabel>();
        platform::SceneObject* mrec = Make("Auto Show MRec", root);

        screen = root->AddComponent<LevelWinUI>();
        screen->titleWhenWin = titleWin;
        screen->titleWhenLose = titleLose;
        screen->lightVfx = light;
        screen->viewAnim = view;
        screen->buttonClaim = claim;
        screen->buttonNoThanks = noThanks;
        // Tests that need the button wait 2.6 s: these two seconds and then the fade of its label.
        screen->timeShowNoThanksButton = 2;
        screen->arrow = arrow;
        // The arrow stands still unless a test sets a speed, so it stays where ArrowAt puts it.
        screen->arrowSpeed = 0;
        screen->listMilestones = {0, 100, 200, 300};
        screen->listBonus = bonuses;
        // There are three highlights whatever the number of bonuses, one for each interval.
        for (int i = 0; i < 3; ++i) {
            platform::SceneObject* o = Make("Highlight " + std::to_string(i), root);
            highlights.push_back(o->AddComponent<platform::Image>());
            screen->listBonusHighlight.emplace_back(highlights.back());
        }
        for (int i = 0; i < coinImages; ++i) {
            platform::SceneObject* o = Make("Coin " + std::to_string(i), root);
            // The z of 5 is on purpose: after the fly the timing test expects the same x and y
            // again, but z at 0.
            o->transform()->set_localPosition({10.0f * i, -20, 5});
            o->SetActive(false);
            coins.push_back(Rect(o));
            screen->listCoinBonusImage.emplace_back(coins.back());
        }
        screen->coinBar = coinBar;
        screen->textCoin = textCoin;
        screen->textCoinEarned = textCoinEarned;
        screen->textCoinAds = textCoinAds;
        screen->autoShowMRec = mrec;
        // Runs only after the fields above are set, because the start callbacks read them; the
        // milestone check, for one, logs its complaint here.
        engine->RunFrame(kFrame);  // the start callbacks
        view->CloseInstant();
    }

    // What the screen controller does when a level ends.
    void Finish(bool win, float coinEarned) {
        // The view opens before the result and the coins are set, so whatever opening resets
        // cannot wipe them.
        view->Open();
        screen->SetResult(win);
        screen->SetCoinEarned(coinEarned);
    }
    void Advance(float seconds) {
        // Adding a half rounds to the nearest frame. The quotient of two floats can land just
        // below a whole number, and plain truncation would then run one frame too few.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine->RunFrame(kFrame);
    }
    // Runs frames until the view has closed (at most `limit` seconds); the time it closed.
    std::optional<float> RunUntilClosed(float limit) {
        // The state is checked before each frame, so a view that is already closed returns at once
        // without moving the clock. An empty result means the limit ran out, which callers assert
        // on.
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (view->GetViewStatus() == Morvane::ViewAnimSystem::ViewStatus::Closed)
                return platform::Time::realtimeSinceStartup();
            engine->RunFrame(kFrame);
        }
        return std::nullopt;
    }
    // Puts the arrow at x and lets one frame read the bonus under it.
    void ArrowAt(float x) {
        // The frame is needed because the screen works out the bonus while it updates, not when
        // the arrow is moved.
        arrow->set_localPosition({x, 0, 0});
        engine->RunFrame(kFrame);
    }
    // The rewarded requests' reasons, as the format manager reported them.
    void ListenToRewardedRequests() {
        // A result without a reason is kept as an empty string, so both lists grow together and
        // stay aligned by index.
        requests = Morvane::RxSystem::Subscribe(AdsManager::Rewarded().PhaseEvents.OnAfterShow,
                                                [this](const OnAfterShowRewardedData& d) {
                                                    reasons.push_back(d.Reason().value_or(""));
                                                    results.push_back(d.showResult);
                                                });
    }
    bool Logged(const std::string& event) const {
        // The name is searched with its quotes, so an event whose name merely contains this one
        // does not match.
        for (const std::string& e : Events())
            if (e.find('"' + event + '"') != std::string::npos) return true;
        return false;
    }
    float Balance() const { return MoneyDI::Coin().Amount().ToFloat(); }
    void ExpectOneCredit(float amount) {
        // A failed ASSERT leaves only this helper, not the calling test; here it keeps heard[0]
        // from being read on an empty list. The count is taken since the last clear, so a test
        // with several rounds has to clear in between.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].amount.ToFloat(), amount);
        EXPECT_EQ(heard[0].where(), "in_game");
        EXPECT_EQ(heard[0].reason(), "watch_ads_rewards");
    }

    ViewAnimInstant* view = nullptr;
    LevelWinUI* screen = nullptr;
    platform::SceneObject *titleWin = nullptr, *titleLose = nullptr, *light = nullptr;
    platform::Button *claim = nullptr, *noThanks = nullptr;
    platform::TextLabel *noThanksLabel = nullptr, *textCoinEarned = nullptr, *textCoinAds = nullptr,
                        *textCoin = nullptr;
    platform::RectTransform *arrow = nullptr, *coinBar = nullptr;
    std::vector<platform::Image*> highlights;
    std::vector<platform::RectTransform*> coins;
    // One entry per transaction on the stream, including coins a test adds by hand.
    std::vector<MoneyTransactionData> heard;
    // Runs parallel to heard; a test that clears one and goes on to use both must clear the other
    // as well.
    std::vector<float> creditedAt;
    std::vector<std::string> reasons;
    std::vector<ShowRewardedResult> results;
    // Both subscriptions capture the fixture, so TearDown has to dispose of them before it is
    // gone.
    Morvane::RxSystem::DisposablePtr credits, requests;
};

// An arrow position, the factor it should pay and the index of the one highlight that should be
// on.
struct BonusCase {
    float x;
    float bonus;
    int highlight;
};

TEST_F(LevelWinUITest, TheClaimPaysTheBonusOfTheIntervalUnderTheArrowTheLastMilestoneIncluded) {
    // In this order: the screen keeps the bonus of its last showing, so the
    // last milestone comes after an arrow under another bonus.
    const BonusCase cases[] = {
        {0, 2, 0},   {50, 2, 0},  {99, 2, 0},  {100, 3, 1},
        {150, 3, 1}, {300, 5, 2},  // the arrow turns back on the last bonus, not on the one before
        {199, 3, 1}, {200, 5, 2}, {250, 5, 2},
    };
    // Two coin images keep the fly short, as this test goes through it once per case.
    BuildScreen(2);
    // With ads switched off by the cheat the claim pays directly, so no ad service has to be
    // started.
    CheatSystem::CheatDI::DisableAdsStatus(true);
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.x);
        // ExpectOneCredit wants a single transaction, so the previous round's credit has to go
        // first.
        heard.clear();
        Finish(true, 100);
        ArrowAt(c.x);
        // For the arrow at 150 the factor is 3 and the label reads 300; at 300, the last
        // milestone, it is 5 and the label reads 500.
        EXPECT_EQ(textCoinAds->text(), std::to_string(static_cast<int>(100 * c.bonus)));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(highlights[i]->gameObject()->activeFlag(), i == c.highlight) << i;
        ASSERT_TRUE(claim->Click());
        ASSERT_TRUE(RunUntilClosed(5));
        ExpectOneCredit(100 * c.bonus);
        EXPECT_EQ(textCoinEarned->text(), std::to_string(static_cast<int>(100 * c.bonus)));
    }
}

TEST_F(LevelWinUITest, TheArrowRunsBetweenTheFirstAndLastMilestoneInScaledTime) {
    BuildScreen();
    screen->arrowSpeed = 100;
    Finish(true, 10);
    // At 100 units a second the arrow reaches 150, inside the second interval with factor 3. Two
    // seconds more take it 150 units up to 300 and 50 back, to 250. It moves one unit a frame, so
    // the tolerance is a frame and a half.
    Advance(1.5f);
    EXPECT_NEAR(arrow->localPosition().x, 150, 1.5f);
    EXPECT_EQ(screen->currentBonus, 3);
    Advance(2.0f);  // at 300 it turns back
    EXPECT_NEAR(arrow->localPosition().x, 250, 1.5f);
    // Frames go on at time scale 0, so an arrow moved by real time would leave 250 during this
    // second.
    platform::Time::set_timeScale(0);
    Advance(1.0f);
    EXPECT_NEAR(arrow->localPosition().x, 250, 1.5f);
    // The scale is global and would otherwise carry over into what runs next.
    platform::Time::set_timeScale(1);
}

// With three images the credit is due after 0.39 + 0.1 = 0.49 s and the close 0.39 + 0.6 = 0.99 s
// later, 1.48 s in all.
struct TimingCase {
    int coinImages;
    float credit;     // seconds from the fly's start to the credit
    float nextLevel;  // seconds from the credit to the next level
};

class LevelWinUICoinFlyTest : public LevelWinUITest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(LevelWinUICoinFlyTest, CreditsAndAsksForTheNextLevelOnTime) {
    const TimingCase c = GetParam();
    BuildScreen(c.coinImages);
    // A starting balance of 200 tells a counter that shows the total, 240, from one that shows
    // just the 40 earned. This payment is heard too, so both records are cleared after it.
    MoneyDI::Coin().Plus(200);
    heard.clear();
    creditedAt.clear();
    Finish(false, 40);
    Advance(2.6f);  // the no-thanks button has faded in
    ASSERT_TRUE(noThanks->Click());
    // Taken right after the click and before any frame, so it marks the start of the fly.
    const float start = platform::Time::realtimeSinceStartup();
    const std::optional<float> closed = RunUntilClosed(10);
    ASSERT_TRUE(closed);
    ExpectOneCredit(40);
    ASSERT_EQ(creditedAt.size(), 1u);
    // The allowance is two and a half frames, since both moments can only fall on a frame.
    EXPECT_NEAR(creditedAt[0] - start, c.credit, 0.025f);
    // The closing of the view stands for the request for the next level.
    EXPECT_NEAR(*closed - creditedAt[0], c.nextLevel, 0.025f);
    EXPECT_EQ(textCoin->text(), "240");
    EXPECT_EQ(Balance(), 240);
    // Each coin must be hidden and back at its starting place, or a later fly would begin where
    // this one ended.
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_FALSE(coins[i]->gameObject()->activeFlag()) << i;
        EXPECT_EQ(coins[i]->localPosition(), (platform::Vector3{10.0f * i, -20, 0})) << i;
    }
}

// n coin images: the credit 0.13n + 0.1 s after the fly starts, the next level 0.13n + 0.6 s after that.
INSTANTIATE_TEST_SUITE_P(CoinImages, LevelWinUICoinFlyTest,
                         ::testing::Values(TimingCase{1, 0.23f, 0.73f}, TimingCase{3, 0.49f, 0.99f},
                                           TimingCase{10, 1.4f, 1.9f}),
                         [](const auto& info) { return std::to_string(info.param.coinImages); });

class LevelWinUIOutcomeTest : public LevelWinUITest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelWinUIOutcomeTest, AFinishedAdPaysTheBonusAndLogsTheRewardOfTheOutcome) {
    const bool win = GetParam();
    StartAds();
    // In this mode the ad has finished by the time Click returns, which is why the result is
    // checked without running a frame.
    network->SetShowMode(FakeAdsShowMode::Silent);
    ListenToRewardedRequests();
    BuildScreen();
    Finish(win, 30);
    EXPECT_EQ(titleWin->activeFlag(), win);
    EXPECT_EQ(light->activeFlag(), win);
    EXPECT_EQ(titleLose->activeFlag(), !win);
    // The second interval has factor 3, so 30 coins become the 90 expected below.
    ArrowAt(150);
    // Drops what starting up and opening recorded, so the events found afterwards come from the
    // claim.
    ClearRecords();
    ASSERT_TRUE(claim->Click());
    EXPECT_EQ(reasons, std::vector<std::string>{win ? "claim_bonus_win" : "claim_bonus_lose"});
    EXPECT_EQ(results, std::vector<ShowRewardedResult>{ShowRewardedResult::Finished});
    EXPECT_TRUE(Logged(win ? "reward_end_win" : "reward_end_lose"));
    EXPECT_FALSE(Logged(win ? "reward_end_lose" : "reward_end_win"));
    ASSERT_TRUE(RunUntilClosed(5));
    ExpectOneCredit(90);
    // After a paid claim the second button must stay away, or the coins could be taken twice.
    EXPECT_FALSE(noThanks->gameObject()->activeFlag());
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, LevelWinUIOutcomeTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Win" : "Loss"); });

TEST_F(LevelWinUITest, AFailedAdShowsNoThanksAtOnceWhichPaysTheBaseCoins) {
    StartAds();
    // With the network off the request is refused at once, before any ad is drawn.
    network->SetActiveMode(FakeAdsActiveMode::Off);
    ListenToRewardedRequests();
    BuildScreen();
    Finish(true, 30);
    // The factor here is 5, so a wrongly paid bonus would show as 150 instead of the 30 expected
    // at the end.
    ArrowAt(250);
    ClearRecords();
    ASSERT_TRUE(claim->Click());
    EXPECT_EQ(results, std::vector<ShowRewardedResult>{ShowRewardedResult::NoAdsServiceReady});
    // Only a frame has passed since the opening, far less than the two-second delay, so it is the
    // refusal that brings the button up. It can be pressed at once although its label is still
    // transparent.
    EXPECT_TRUE(noThanks->gameObject()->activeFlag());
    EXPECT_TRUE(noThanks->interactable());
    EXPECT_FALSE(claim->interactable());
    EXPECT_EQ(noThanksLabel->color.a, 0) << "the label fades in when its delay ends";
    Advance(2.6f);
    // The ordinary fade still runs to its end after the early appearance, and must not hide the
    // button again.
    EXPECT_EQ(noThanksLabel->color.a, 1);
    EXPECT_TRUE(noThanks->gameObject()->activeFlag());
    EXPECT_FALSE(claim->Click());
    EXPECT_FALSE(Logged("reward_end_win"));
    ASSERT_TRUE(noThanks->Click());
    ASSERT_TRUE(RunUntilClosed(5));
    ExpectOneCredit(30);
}

TEST_F(LevelWinUITest, AnAdThatNeverAnswersCountsAsRefusedAfterTheBoundAndLeavesThePlainCoins) {
    StartAds();
    network->SetShowMode(FakeAdsShowMode::Normal);
    network->delayShowAds = 1e6f;  // the network never comes back
    ListenToRewardedRequests();
    BuildScreen();
    Finish(true, 30);
    ArrowAt(150);
    ASSERT_TRUE(claim->Click());
    // The format counts its request as a running show, but the network never
    // drew its ad: the bound runs from the claim on.
    ASSERT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
    // Stops half a second short of the bound, where nothing may have changed; the next second ends
    // half a second past it.
    Advance(LevelSystem::AdShowWait::maxSecondsWithoutAdShowing - 0.5f);
    EXPECT_FALSE(noThanks->gameObject()->activeFlag());
    Advance(1);
    EXPECT_TRUE(noThanks->gameObject()->activeFlag());
    EXPECT_TRUE(noThanks->interactable());
    EXPECT_FALSE(claim->interactable());
    // Exactly one line: the wait must report once and not on each later frame.
    EXPECT_EQ(LinesWith(log, "has not answered after"), 1);
    EXPECT_FALSE(Logged("reward_end_win"));
    ASSERT_TRUE(noThanks->Click());
    ASSERT_TRUE(RunUntilClosed(5));
    // The factor under the arrow was 3, but an unanswered ad pays the plain 30 and not 90.
    ExpectOneCredit(30);
    EXPECT_TRUE(results.empty()) << "the network has still not answered";
}

TEST_F(LevelWinUITest, MilestonesWithoutEnoughBonusesAreLoggedAndNeverReadPastTheList) {
    BuildScreen(10, {2});  // three intervals, one bonus
    // Three intervals need three bonuses, so the last two intervals have none.
    screen->arrowSpeed = 100;
    EXPECT_EQ(LinesWith(log, "LevelWinUI needs two milestones or more and one bonus per interval"), 1);
    Finish(true, 10);
    // Four seconds cover 400 units: up to 300 and back to 200. The arrow crosses the intervals
    // without a bonus, and the factor must stay at the last one it could read.
    Advance(4);  // over every interval and back
    EXPECT_EQ(screen->currentBonus, 2) << "the one interval with a bonus";
    // Set after the start callbacks, so the guard has to hold while the screen updates and not
    // only at the start.
    screen->listMilestones = {0};
    const float x = arrow->localPosition().x;
    Advance(1);
    EXPECT_EQ(arrow->localPosition().x, x) << "one milestone bounds nothing";
}

TEST_F(LevelWinUITest, TheCheatFlagPaysTheBonusWithoutAnAdOrARewardEvent) {
    StartAds();
    ListenToRewardedRequests();
    CheatSystem::CheatDI::DisableAdsStatus(true);
    BuildScreen();
    Finish(false, 50);
    ArrowAt(150);
    ClearRecords();
    ASSERT_TRUE(claim->Click());
    ASSERT_TRUE(RunUntilClosed(5));
    // An empty list shows that no rewarded request gave a result; the credit of 50 times 3 came
    // from the flag alone.
    EXPECT_TRUE(reasons.empty());
    EXPECT_FALSE(Logged("reward_end_lose"));
    ExpectOneCredit(150);
}

TEST_F(LevelWinUITest, AClaimBeforeTheFadeKeepsNoThanksHidden) {
    StartAds();
    network->SetShowMode(FakeAdsShowMode::Silent);
    BuildScreen();
    Finish(true, 20);
    Advance(0.5f);
    EXPECT_FALSE(noThanks->interactable());
    ASSERT_TRUE(claim->Click());
    // This reaches 2.6 s after opening, so the fade ends in the middle of the fly. With ten images
    // the view closes about 1.4 + 1.9 = 3.3 s after the claim and is therefore still open here.
    Advance(2.1f);  // the fade has ended; the coins are still flying
    EXPECT_EQ(noThanksLabel->color.a, 1);
    EXPECT_FALSE(noThanks->gameObject()->activeFlag());
    EXPECT_EQ(view->GetViewStatus(), Morvane::ViewAnimSystem::ViewStatus::Opened);
    ASSERT_TRUE(RunUntilClosed(5));
    // The arrow was never moved from 0, so the first factor applies: 20 times 2.
    ExpectOneCredit(40);
}

TEST_F(LevelWinUITest, NoThanksAppearsAfterItsDelayAndTheMRecFollowsTheSwitch) {
    BuildScreen();
    Finish(true, 20);
    EXPECT_TRUE(screen->autoShowMRec->activeFlag()) << "enableMRecAds is on by default";
    EXPECT_EQ(textCoinEarned->text(), "20");
    // Just short of the two-second delay; the 0.7 s after it cover the rest of the delay and the
    // fade.
    Advance(1.9f);
    EXPECT_FALSE(noThanks->gameObject()->activeFlag());
    EXPECT_EQ(noThanksLabel->color.a, 0);
    Advance(0.7f);
    EXPECT_TRUE(noThanks->gameObject()->activeFlag());
    EXPECT_TRUE(noThanks->interactable());
    EXPECT_EQ(noThanksLabel->color.a, 1);
}

// The result screens as the game scene ships them, built from its block of
// objects alone: started and closed, opened as the level flow opens them.
class ShippedResultScreensTest : public gametest::GameServicesTest {
protected:
    std::filesystem::path AssetsFolder() const override { return test::SourceDir() / "assets"; }
    // The framework's view and sound components appear in the scene's data, so their types have to
    // be in the registry before the objects are built.
    void RegisterTypes(platform::ComponentRegistry& registry) override {
        GameServicesTest::RegisterTypes(registry);
        Morvane::RegisterFrameworkUiTypes(registry);
        Morvane::SoundSystem::RegisterSoundTypes(registry);
    }
    void SetUp() override {
        GameServicesTest::SetUp();
        std::ifstream in(AssetsFolder() / "scenes" / "SandBox.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json scene = platform::ParseEngineData(text.str(), "SandBox");
        nlohmann::json block = nlohmann::json::array();
        for (const nlohmann::json& object : scene["objects"]) {
            // Both ends of the range belong to the block. An object of these screens given an id
            // outside it would be left out of the build.
            const int id = object["id"].get<int>();
            if (id >= 2000 && id <= 2999) block.push_back(object);
        }
        templates = platform::BuildObjects(nlohmann::json{{"objects", block}}, "SandBox result screens",
                                           engine->registry(), engine->resources(), true);
        // Guards the index on the next line. A fatal failure in SetUp skips the test body, but
        // TearDown still runs.
        ASSERT_EQ(templates.roots.size(), 1u);
        platform::SceneObject* root = engine->Instantiate(templates.roots[0]);
        engine->RunFrame();  // the start callbacks, and the views close
        // The views have closed by now, so the search must include inactive objects, which the
        // argument asks for.
        win = root->GetComponentInChildren<LevelWinUI>(true);
        failed = root->GetComponentInChildren<LevelFailedUI>(true);
        ASSERT_NE(win, nullptr);
        ASSERT_NE(failed, nullptr);
    }
    void TearDown() override {
        templates = {};  // the templates go before their engine
        GameServicesTest::TearDown();
    }
    platform::BuiltObjects templates;
    LevelWinUI* win = nullptr;
    LevelFailedUI* failed = nullptr;
};

TEST_F(ShippedResultScreensTest, TheResultViewPaysTheBonusUnderItsArrowAndPlaysItsSounds) {
    Morvane::ViewAnimSystem::ViewAnim* view = win->viewAnim.Lock();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewStatus(), Morvane::ViewAnimSystem::ViewStatus::Closed);
    EXPECT_FALSE(view->gameObject()->activeInTree());
    // The rule the hand-built screen breaks on purpose elsewhere: one bonus and one highlight per
    // interval, so one milestone more than bonuses.
    ASSERT_EQ(win->listBonus.size() + 1, win->listMilestones.size());
    ASSERT_EQ(win->listBonusHighlight.size(), win->listBonus.size());
    CheatSystem::CheatDI::DisableAdsStatus(true);
    view->Open();
    win->SetResult(true);
    win->SetCoinEarned(100);
    // Position and speed are both set before the frame, so the arrow is still at 0 when the factor
    // is read. That factor is 5, which turns the 100 coins into 500.
    win->arrow->set_localPosition({0, 0, 0});  // the middle interval
    win->arrowSpeed = 0;
    engine->RunFrame();
    EXPECT_EQ(win->currentBonus, 5);
    ASSERT_TRUE(win->buttonClaim->Click());
    // The cap of 600 frames turns a view that never closes into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 600 && view->GetViewStatus() != Morvane::ViewAnimSystem::ViewStatus::Closed; ++i)
        engine->RunFrame();
    EXPECT_EQ(view->GetViewStatus(), Morvane::ViewAnimSystem::ViewStatus::Closed);
    EXPECT_EQ(MoneyDI::Coin().Amount().ToFloat(), 500);
    // The log must hold no line about a sound and none from the screen, such as its complaint
    // about milestones.
    EXPECT_EQ(LinesWith(log, "Sound "), 0);
    EXPECT_EQ(LinesWith(log, "LevelWinUI"), 0);
}

TEST_F(ShippedResultScreensTest, NoThanksPaysTheBaseCoinsWithBothCoinSounds) {
    Morvane::ViewAnimSystem::ViewAnim* view = win->viewAnim.Lock();
    ASSERT_NE(view, nullptr);
    view->Open();
    win->SetResult(false);
    win->SetCoinEarned(30);
    // The delay is read from the shipped screen, so changing it in the scene does not break the
    // test; the 0.6 s leave time for the fade.
    engine->AdvanceSeconds(win->timeShowNoThanksButton + 0.6f);
    platform::SoundBank& bank = platform::SoundBank::Current();
    // Counted just before the click, so sounds already playing do not matter.
    const int playing = bank.playingCount();
    ASSERT_TRUE(win->buttonNoThanks->Click());
    EXPECT_EQ(bank.playingCount(), playing + 1) << "the no-thanks sound";
    // Stops on the frame the balance leaves zero, while the credit's sound is still playing.
    for (int i = 0; i < 600 && MoneyDI::Coin().Amount().ToFloat() == 0; ++i) engine->RunFrame();
    EXPECT_EQ(MoneyDI::Coin().Amount().ToFloat(), 30);
    EXPECT_EQ(bank.playingCount(), playing + 1) << "the credit's sound, the first one over";
    EXPECT_EQ(LinesWith(log, "Sound "), 0);
}

TEST_F(ShippedResultScreensTest, TheRunFailedViewShowsATipAndRetriesOnce) {
    Morvane::ViewAnimSystem::ViewAnim* view = failed->viewAnim.Lock();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewStatus(), Morvane::ViewAnimSystem::ViewStatus::Closed);
    view->Open();
    EXPECT_FALSE(failed->textInfo->text().empty());
    // The view gets forty frames to finish opening before the press.
    engine->RunFrames(40);
    ASSERT_TRUE(failed->buttonRetry->Click());
    // Checked without another frame, so the close has to be complete when Click returns.
    EXPECT_EQ(view->GetViewStatus(), Morvane::ViewAnimSystem::ViewStatus::Closed);
}

}  // namespace
}  // namespace UI
