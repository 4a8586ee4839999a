// The small utilities: frame rate, weighted random index, layers, links,
// app identifier, pointer over UI, and animation events as streams.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/util/AnimationEventAdapter.h"
#include "framework/util/AppInfo.h"
#include "framework/util/FrameRateOptimizer.h"
#include "framework/util/LayerUtils.h"
#include "framework/util/OpenAppCrossPlatform.h"
#include "framework/util/PointerOverUIChecker.h"
#include "framework/util/RandomUtil.h"
#include "framework/util/UtilModule.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/UiTypes.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "tests/support/TempAssets.h"

namespace {

using Morvane::Utilities::FrameRateOptimizer;

// The chosen rate is the first entry of a list lying at most three hertz from the refresh rate, so
// the table below tries exact matches, near matches, the edge of the range and rates with no close
// entry.
TEST(FrameRateOptimizerTest, PicksTheFirstListedRateWithinThreeHertz) {
    struct Case {
        int refresh, target;
    };
    // 33 and 243 sit exactly three away from 30 and 240, so the range includes its end. 143 is
    // within three of both 140 and 144 and gives 140, because the earlier entry wins over the
    // nearer one. 50 and 64 have no listed rate that close and go up, to 60 and 75.
    const Case cases[] = {{30, 30},   {33, 30},   {50, 60},   {60, 60},   {62, 60},   {64, 75},   {90, 90},
                          {120, 120}, {143, 140}, {144, 144}, {165, 165}, {240, 240}, {243, 240}, {250, 250}};
    for (const Case& c : cases)
        EXPECT_EQ(FrameRateOptimizer::CalculateAppropriateFrameRate(c.refresh), c.target) << c.refresh;
}

// A refresh rate of zero means the screen has not reported one yet. Optimize then logs an error
// and leaves the target alone, while a real rate is passed through the calculation and written to
// Time.
TEST(FrameRateOptimizerTest, OptimizeSetsTheTargetAndLogs) {
    platform::Engine engine;
    platform::LogCapture log;
    platform::Screen::set_refreshRate(0);
    // -1 is a value the calculation does not give in the cases above, so finding it again after
    // the call shows that the target was not touched.
    platform::Time::set_targetFrameRate(-1);
    FrameRateOptimizer::Optimize();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Refresh Rate is zero, please wait a frame to get refresh rate"));
    EXPECT_EQ(platform::Time::targetFrameRate(), -1);

    // The comparison below is against the whole log, so the error of the first call has to go
    // first.
    log.Clear();
    platform::Screen::set_refreshRate(62);
    FrameRateOptimizer::Optimize();
    EXPECT_EQ(platform::Time::targetFrameRate(), 60);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Refresh Rate: 62", "TargetFrameRate: 60"}));
    // The refresh rate is static and outlives this engine, so a plain 60 is left behind for
    // whatever runs next in the process.
    platform::Screen::set_refreshRate(60);
}

// The index comes back as a float, with -1 for an empty list. Each weight is the share of draws
// its index receives, and the weights need not add up to 1.
TEST(RandomUtilTest, WeightedIndex) {
    // A fixed seed makes the draws repeat from run to run, so the statistical check at the end
    // cannot pass one time and fail the next.
    platform::Random::InitState(7);
    const std::vector<float> none;
    EXPECT_EQ(Utils::RandomUtil::GetRandomFloat(none), -1);
    struct Case {
        std::vector<float> weights;
        float index;  // the only possible result (draws of exactly 1 aside)
    };
    // Where a single weight is above zero, its index has to win each of the 200 draws. With all
    // weights zero there is nothing to share out, and the last index is returned: {0, 0} gives 1.
    const Case cases[] = {{{0, 0}, 1}, {{1, 0}, 0}, {{0, 1}, 1}, {{0, 0, 5}, 2}, {{2}, 0}};
    for (const Case& c : cases)
        for (int i = 0; i < 200; ++i) ASSERT_EQ(Utils::RandomUtil::GetRandomFloat(c.weights), c.index);

    // Weights 1 and 3 add up to 4, so index 1 should take 3 / 4 = 0.75 of the draws. The tolerance
    // of 0.05 accepts 2800 to 3200 hits out of 4000, far wider than the usual spread of such a
    // count.
    int counts[2] = {0, 0};
    const std::vector<float> oneToThree{1, 3};
    for (int i = 0; i < 4000; ++i) ++counts[static_cast<int>(Utils::RandomUtil::GetRandomFloat(oneToThree))];
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.05);
}

TEST(LayerUtilsTest, BitOfTheLayer) {
    struct Case {
        int layer, mask;
        bool in;
    };
    // Layer 3 is tested by bit 3, which is 8 or 0b1000. Layer 31 uses the sign bit of the int,
    // hence the cast from unsigned. A mask of -1 has all 32 bits set, so the last two rows can
    // only be false through a range check: -1 and 32 are no valid layers, and shifting by them is
    // undefined in C++.
    const Case cases[] = {{0, 1, true},
                          {0, 2, false},
                          {3, 0b1000, true},
                          {3, 0b0111, false},
                          {31, static_cast<int>(0x80000000u), true},
                          {5, -1, true},
                          {-1, -1, false},
                          {32, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(LayerUtils::IsInLayer(c.layer, c.mask), c.in) << c.layer << " " << c.mask;
}

TEST(OpenAppCrossPlatformTest, LinksAreEscapedAndOpened) {
    platform::LogCapture log;
    platform::Application::ClearOpenedUrls();
    OpenAppCrossPlatform::OpenAppMarket("com.morvane.game");
    // The & and = have to become %26 and %3D. Left as they are, they would end the id and start a
    // second query parameter.
    OpenAppCrossPlatform::OpenAppMarket("x&referrer=evil");
    OpenAppCrossPlatform::OpenSMS("+84 123", "Hi there & bye?");
    EXPECT_EQ(platform::Application::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.morvane.game",
                                        "market://details?id=x%26referrer%3Devil",
                                        "sms:%2B84%20123?body=Hi%20there%20%26%20bye%3F"}));
    // Other lines may be logged too, so only those with the prefix are compared. Three links were
    // opened but two lines are expected: the SMS link does not log one.
    std::vector<std::string> urlLines;
    for (const std::string& line : log.Texts())
        if (line.starts_with("Url: ")) urlLines.push_back(line);
    EXPECT_EQ(urlLines, (std::vector<std::string>{"Url: market://details?id=com.morvane.game",
                                                  "Url: market://details?id=x%26referrer%3Devil"}));
}

TEST(AppInfoTest, IdentifierIsThePlatformsBundleId) {
    platform::Application::SetIdentifier("com.morvane.sample");
    EXPECT_EQ(AppInfo::Identifier(), "com.morvane.sample");
    EXPECT_TRUE(AppInfo::iosAppId.empty());
}

// The four checks change one condition at a time: no event system, then one with the pointer on
// the image, then the mouse off the image, then a finger on it.
TEST(PointerOverUICheckerTest, HitsOnlyWithAnEventSystemAndAGraphicUnderThePointer) {
    testsupport::TempAssets assets;
    assets.Scene("Ui", R"({ "objects": [
      { "id": 1, "name": "EventSystem", "active": false, "components": [ { "type": "EventSystem" } ] },
      { "id": 10, "name": "Canvas", "components": [
          { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "UiRaycaster" } ] },
      { "id": 11, "name": "Button", "parent": 10, "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } }, { "type": "Image" } ] } ] })");
    platform::Screen::SetResolution(1080, 1920);
    platform::Engine engine(platform::EngineOptions{assets.root()});
    platform::RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Ui"));
    auto& wanted = engine.input().wanted();
    wanted.mousePosition = {540, 960};  // the centre, on the image
    engine.RunFrame();
    EXPECT_FALSE(PointerOverUIChecker::IsOverUI()) << "no event system yet";

    // Activating the object is enough. The pointer state of the last frame still stands, so no
    // further frame is run before the check.
    for (auto* o : engine.GetRootObjects(engine.activeScene()))
        if (o->name() == "EventSystem") o->SetActive(true);
    EXPECT_TRUE(PointerOverUIChecker::IsOverUI());

    wanted.mousePosition = {10, 10};
    engine.RunFrame();
    EXPECT_FALSE(PointerOverUIChecker::IsOverUI());

    // The mouse stays at (10, 10), off the image, so only the finger can make the result true.
    wanted.fingers = {{0, {540, 960}}};  // a touch wins over the mouse
    engine.RunFrame();
    EXPECT_TRUE(PointerOverUIChecker::IsOverUI());
}

// Builds one fighter whose Animator plays a clip with two events, with the adapter on the same
// object to receive them. Tests either run frames and let the clip raise the events or call
// FireEvent directly.
class AnimationEventAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        assets.Resource("Anim/Punch", R"({ "type": "AnimationClip", "fields": { "length": 1,
            "events": [ { "time": 0.5, "functionName": "FireEvent", "stringParameter": "punch" },
                        { "time": 0.75, "functionName": "FireProjectile" } ] } })");
        assets.Resource("Anim/Fighter", R"({ "type": "AnimatorController", "fields": {
            "layers": [ { "states": [ { "name": "Attack", "clip": { "asset": "Anim/Punch" } } ] } ] } })");
        assets.Scene("Fight", R"({ "objects": [
          { "id": 1, "name": "Fighter", "components": [
              { "type": "AnimationEventAdapter" }, { "type": "TestAnimationEvent" },
              { "type": "Animator", "fields": { "controller": { "asset": "Anim/Fighter" } } } ] } ] })");
        // The types must be registered before the scene loads, since the scene names its
        // components by these strings.
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        Morvane::RxSystem::RegisterReactiveTypes(engine->registry());
        Morvane::RxSystem::RegisterReactiveHooks(*engine);
        platform::RegisterAnimTypes(engine->registry());
        Morvane::Utilities::RegisterUtilTypes(engine->registry());
        ASSERT_TRUE(engine->LoadScene("Fight"));
        adapter = engine->Find("Fighter")->GetComponent<AnimationEventAdapter>();
        ASSERT_NE(adapter, nullptr);
    }
    // The engine goes first, taking its components with it, and only then is the shared reactive
    // state reset.
    void TearDown() override {
        engine.reset();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
    }

    testsupport::TempAssets assets;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    // Owned by the engine's scene object, so it must not be used once the engine is reset.
    AnimationEventAdapter* adapter = nullptr;
};

TEST_F(AnimationEventAdapterTest, ClipEventsReachTheStreamOfTheirName) {
    int punches = 0;
    auto handle = adapter->Subscribe("punch", [&] { ++punches; });
    int others = 0;
    adapter->Subscribe("Punch", [&] { ++others; });  // names are exact
    // The clip time after the three frames is 0.4, 0.6 and 0.9 s. The first stops short of the
    // punch at 0.5, the second passes it, and the third passes the projectile event at 0.75.
    engine->RunFrame(0.4f);
    EXPECT_EQ(punches, 0);
    engine->RunFrame(0.2f);  // passes the event at 0.5 s
    EXPECT_EQ(punches, 1);
    engine->RunFrame(0.3f);  // and the projectile event reaches its sample target quietly
    EXPECT_EQ(others, 0);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());

    // Firing by hand after the disposal shows that the handle really ended the subscription,
    // without waiting for the clip.
    handle->Dispose();
    adapter->FireEvent("punch");
    EXPECT_EQ(punches, 1);
}

// An event fired with no subscriber is dropped, not kept for later: the count is still 0 after
// subscribing and rises only with the next event.
TEST_F(AnimationEventAdapterTest, FiringANameNobodySubscribedMakesNoStream) {
    adapter->FireEvent("fire bullet");
    int fired = 0;
    adapter->Subscribe("fire bullet", [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    adapter->FireEvent("fire bullet");
    EXPECT_EQ(fired, 1);
}

TEST_F(AnimationEventAdapterTest, SubscribeUntilDestroyEndsWithItsObject) {
    platform::SceneObject* listener = engine->CreateObject("Listener");
    int fired = 0;
    ASSERT_NE(adapter->SubscribeUntilDestroy(
                  "punch", [&] { ++fired; }, listener),
              nullptr);
    adapter->FireEvent("punch");
    EXPECT_EQ(fired, 1);
    // A frame is run after Destroy so that the removal has taken effect before the event is fired
    // again.
    engine->Destroy(listener);
    engine->RunFrame(0.01f);
    adapter->FireEvent("punch");
    EXPECT_EQ(fired, 1);
    // Without an owner there is nothing to bind the lifetime to, so the call logs, returns null
    // and gives no handle.
    EXPECT_EQ(adapter->SubscribeUntilDestroy(
                  "punch", [&] { ++fired; }, nullptr),
              nullptr);
    EXPECT_TRUE(log.Contains("Cannot subscribe with object null!"));
}

}  // namespace
