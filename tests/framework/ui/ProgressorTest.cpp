// Progress bars: clamping, events fired once per change, the three modes of
// the animated value (Smooth on scaled time), whole numbers, bounds, an empty
// or reversed range, and the displays.

#include <functional>
#include <limits>

#include "framework/ui/progress/ProgressTargets.h"
#include "framework/ui/progress/Progressor.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/framework/ui/UiFixture.h"

namespace Morvane::UiTesting {
namespace {

using namespace UI::ProgressSystem;

class ProgressorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        object = MakeObject("Bar", true);
        bar = object->AddComponent<Progressor>();
        // The bar's start fires its own events, so it is let pass before the listeners are added.
        // Each test then begins with three empty lists.
        engine->RunFrame();  // Start
        bar->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        bar->onProgressChanged.AddListener([this](float p) { progresses.push_back(p); });
        bar->onAnimateProgressChanged.AddListener([this](float p) { animated.push_back(p); });
    }
    platform::SceneObject* object = nullptr;
    Progressor* bar = nullptr;
    std::vector<float> values, progresses, animated;
};

TEST_F(ProgressorTest, ValuesClampAndARepeatFiresNothing) {
    // The range is 0 to 1, so 3 becomes 1. The second 3 gives the same clamped value and fires
    // nothing, and -1 becomes 0, which leaves two entries in each list.
    bar->SetValue(3);
    bar->SetValue(3);
    bar->SetValue(-1);
    EXPECT_EQ(values, (std::vector<float>{1, 0}));
    EXPECT_EQ(progresses, (std::vector<float>{1, 0}));
    EXPECT_EQ(animated, (std::vector<float>{1, 0}));  // Instant: the animated value follows
    // The silent setter stores the value but adds no entry, so the list still has its two.
    bar->SetValueSilent(0.5f);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(bar->Progress(), 0.5f);
}

TEST_F(ProgressorTest, SmoothRisesOverHalfASecondStartingOneFrameLater) {
    bar->SetAnimateValueMode(AnimateValueMode::Smooth);
    bar->SetValue(1);
    EXPECT_EQ(bar->AnimateProgress(), 0);
    engine->RunFrame();
    const float first = bar->AnimateProgress();
    // Going from 0 to 1 in half a second is a speed of 2 per second, so one frame of 1/60 second
    // adds about 0.033.
    EXPECT_NEAR(first, 2.0f / 60, 1e-4);
    // Brings the total to 0.48 seconds, where the bar stands near 0.96. The next 0.05 seconds
    // carry it past the half second, and it must land on 1 without overshooting.
    engine->AdvanceSeconds(0.5f - 1.0f / 60 - 0.02f);
    EXPECT_LT(bar->AnimateProgress(), 1);
    engine->AdvanceSeconds(0.05f);
    EXPECT_EQ(bar->AnimateProgress(), 1);  // exactly
    EXPECT_TRUE(bar->IsAnimateProgressMax());
    // Arriving and stopping are separate steps: the bar may still count as smoothing in the frame
    // in which it reaches its target.
    engine->RunFrame();
    EXPECT_FALSE(bar->smoothing());
    // Scaled time: it stands still while time is stopped.
    platform::Time::set_timeScale(0);
    bar->SetValue(0);
    engine->AdvanceSeconds(1);
    EXPECT_EQ(bar->AnimateProgress(), 1);
    platform::Time::set_timeScale(1);
}

TEST_F(ProgressorTest, CustomLeavesTheAnimatedValueToCallers) {
    bar->SetAnimateValueMode(AnimateValueMode::Custom);
    bar->SetValue(0.8f);
    EXPECT_EQ(bar->AnimateValue(), 0);
    // In this mode the animated value moves when a caller sets it, so the list holds 0.25 and
    // nothing from the SetValue above.
    bar->SetAnimateProgress(0.25f);
    EXPECT_EQ(bar->AnimateValue(), 0.25f);
    EXPECT_EQ(animated, (std::vector<float>{0.25f}));
}

TEST_F(ProgressorTest, WholeNumbersReadRoundedDown) {
    bar->SetMaxValue(10);
    bar->SetValue(2.7f);
    bar->SetWholeNumbers(true);
    // The stored 2.7 reads as 2, not 3, and the progress follows the rounded value: 2 of 10 is
    // 0.2.
    EXPECT_EQ(bar->Value(), 2);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.2f);
}

TEST_F(ProgressorTest, BoundsMoveTheValueAndAlwaysFireProgress) {
    bar->SetMaxValue(10);
    bar->SetValue(3);
    values.clear();
    progresses.clear();
    // The value 3 lies below the new minimum and is moved up to 5, which fires a value event. On
    // the range 5 to 10 that is a progress of 0.
    bar->SetMinValue(5);
    EXPECT_EQ(bar->Value(), 5);
    EXPECT_EQ(values, (std::vector<float>{5}));
    bar->SetMaxValue(10);  // unchanged: still fires the progress events
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(progresses.size(), 2u);
    bar->SetMaxValue(5);
    // An empty range has no width to divide by, so progress is defined as 0 here.
    EXPECT_EQ(bar->Progress(), 0);  // min equals max
    EXPECT_EQ(bar->AnimateProgress(), 0);
}

// A maximum below the minimum is an empty range at the minimum, logged once.
TEST_F(ProgressorTest, AReversedRangeClampsToTheMinimumAndLogsOnce) {
    bar->SetMinValue(0.5f);
    bar->SetMaxValue(0.2f);
    bar->SetValue(0.9f);
    bar->SetValue(0.1f);
    // The range is still reversed, now with another maximum, and no second message appears. The
    // logged text therefore carries the first pair, 0.2 and 0.5.
    bar->SetMaxValue(0.1f);
    EXPECT_EQ(bar->Value(), 0.5f);
    EXPECT_EQ(bar->Progress(), 0);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).front(),
              "Progressor: maxValue 0.200000 is below minValue 0.500000; values are clamped to the minimum");
}

TEST_F(ProgressorTest, TheDisplaysFollowInListOrder) {
    auto* labelObject = MakeObject("Label", true);
    auto* label = labelObject->AddComponent<platform::TextLabel>();
    auto* text = labelObject->AddComponent<ProgressTargetTextLabel>();
    text->textLabel = label;
    auto* image = labelObject->AddComponent<platform::Image>();
    auto* fill = labelObject->AddComponent<ProgressTargetImage>();
    fill->image = image;
    EXPECT_TRUE(bar->AddProgressTarget(text));
    // A display already in the list is refused, which is why the count below is 2 after three
    // calls.
    EXPECT_FALSE(bar->AddProgressTarget(text));
    EXPECT_TRUE(bar->AddProgressTarget(fill));
    EXPECT_EQ(label->text(), "0%");
    // Percentages round to the nearest whole number with halves going up: 42.4 gives 42%, 42.5
    // gives 43%, and 0.5 already gives 1%.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.424f, "42%"}, {0.425f, "43%"}, {0.005f, "1%"}, {0.004f, "0%"}, {1, "100%"}};
    for (const auto& [progress, expected] : cases) {
        bar->SetProgress(progress);
        EXPECT_EQ(label->text(), expected) << progress;
        EXPECT_FLOAT_EQ(image->fillAmount(), progress);
    }
    EXPECT_EQ(bar->CountProgressTarget(), 2);
    EXPECT_TRUE(bar->RemoveProgressTarget(text));
    bar->SetProgress(0);
    // The label was removed and keeps the text of the last case, although the bar now stands at 0.
    EXPECT_EQ(label->text(), "100%");
}

TEST_F(ProgressorTest, NaNIsRefusedWithALogByEverySetterAndChangesNothing) {
    auto* label = object->AddComponent<platform::TextLabel>();
    auto* text = object->AddComponent<ProgressTargetTextLabel>();
    text->textLabel = label;
    bar->AddProgressTarget(text);
    bar->SetProgress(0.4f);
    values.clear();
    progresses.clear();
    animated.clear();
    // NaN compares false with every number, so an ordinary clamp or an "is it unchanged" test
    // cannot be relied on to stop it. Each setter has to refuse it by itself.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pairs each setter with the word its message must contain. SetProgress reports "value"
    // because it sets the value by way of the range.
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"value", [&] { bar->SetValue(nan); }},
        {"value", [&] { bar->SetValueSilent(nan); }},
        {"value", [&] { bar->SetProgress(nan); }},
        {"value", [&] { bar->SetValueAndAnimateValue(nan); }},
        {"value", [&] { bar->SetValue_Editor(nan); }},
        {"animated value", [&] { bar->SetAnimateValue(nan); }},
        {"animated value", [&] { bar->SetAnimateValue_Editor(nan); }},
        {"minimum", [&] { bar->SetMinValue(nan); }},
        {"maximum", [&] { bar->SetMaxValue(nan); }},
    };
    for (const auto& [what, set] : setters) {
        // Cleared for each setter, so a message left by the one before cannot satisfy the check.
        log.Clear();
        set();
        set();  // a repeat fires nothing either
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Error, std::string("Progressor: NaN refused as ") + what))
            << what;
        EXPECT_FLOAT_EQ(bar->Progress(), 0.4f) << what;
        EXPECT_FLOAT_EQ(bar->AnimateProgress(), 0.4f) << what;
        EXPECT_EQ(label->text(), "40%") << what;
    }
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(progresses.empty());
    EXPECT_TRUE(animated.empty());
    // Smoothing towards a value is never disturbed.
    bar->SetAnimateValueMode(AnimateValueMode::Smooth);
    // From 0.4 to 1 at a speed of 2 takes 0.3 seconds, so half a second is enough if the refused
    // NaN leaves the running animation alone.
    bar->SetValue(1);
    bar->SetValue(nan);
    engine->AdvanceSeconds(0.5f);
    EXPECT_EQ(bar->AnimateProgress(), 1);
    EXPECT_FALSE(bar->smoothing());
}

TEST_F(ProgressorTest, SmoothWithoutASpeedArrivesInItsFirstStep) {
    bar->SetAnimateValueMode(AnimateValueMode::Smooth);
    for (float speed : {0.0f, -2.0f}) {
        bar->SetAnimateValueSpeed(speed);
        // The first round goes from 0 to 1 and the second from 1 back to 0, so each round has a
        // real change to make. A step of speed times frame time would stand still at 0 and move
        // away at -2.
        const float target = bar->Value() == 1 ? 0.0f : 1.0f;
        bar->SetValue(target);
        engine->RunFrame();
        EXPECT_EQ(bar->AnimateValue(), target) << speed;
        engine->RunFrame();
        EXPECT_FALSE(bar->smoothing()) << speed;
    }
}

// At its start a bar shows the state it was given and tells every listener:
// the value and progress first, then the animated pair.
TEST(ProgressorStartTest, TheStartUpdatesTheDisplaysAndFiresValueThenAnimatedEvents) {
    platform::LogCapture log;
    testsupport::TempAssets assets;
    platform::Engine engine(platform::EngineOptions{assets.root()});
    engine.LoadEmptyScene("Main");
    platform::SceneObject* o = engine.CreateObject("Bar");
    // Switched off so that the bar cannot start before its fields, display and listeners are in
    // place.
    o->SetActive(false);
    auto* bar = o->AddComponent<Progressor>();
    // The fields are written directly, so no setter fires an event. A value of 1 on a range up to
    // 4 gives the progress 0.25 and the text 25% expected below.
    bar->maxValue = 4;
    bar->value = 1;
    bar->animateValue = 1;
    auto* label = o->AddComponent<platform::TextLabel>();
    auto* text = o->AddComponent<ProgressTargetTextLabel>();
    text->textLabel = label;
    // Put straight into the list, without AddProgressTarget, so the label's text has to come from
    // the bar's start.
    bar->listProgressTarget.emplace_back(text);
    std::vector<std::string> fired;
    bar->onValueChanged.AddListener([&](float v) { fired.push_back("value " + std::to_string(v)); });
    bar->onProgressChanged.AddListener([&](float p) { fired.push_back("progress " + std::to_string(p)); });
    bar->onAnimateValueChanged.AddListener(
        [&](float v) { fired.push_back("animated " + std::to_string(v)); });
    bar->onAnimateProgressChanged.AddListener(
        [&](float p) { fired.push_back("animated progress " + std::to_string(p)); });
    o->SetActive(true);
    EXPECT_TRUE(fired.empty());  // not before the start
    engine.RunFrame();
    EXPECT_EQ(fired, (std::vector<std::string>{"value 1.000000", "progress 0.250000", "animated 1.000000",
                                               "animated progress 0.250000"}));
    EXPECT_EQ(label->text(), "25%");
}

TEST_F(ProgressorTest, SegmentsFillAtLeastOneOnceAboveZero) {
    // The product of progress and count is rounded down, but anything above 0 fills at least one:
    // 0.5 of 5 is 2.5 and fills 2, while 0.24 of 4 is 0.96 and still fills 1. The last case lies
    // just under 4 and must count as full.
    const std::vector<std::tuple<float, std::size_t, int>> cases = {
        {0.01f, 5, 1}, {0.5f, 5, 2}, {1, 5, 5}, {0, 5, 0}, {0.26f, 4, 1}, {0.24f, 4, 1}, {0.9999999f, 4, 4}};
    for (const auto& [p, n, filled] : cases) EXPECT_EQ(FilledSegments(p, n), filled) << p << " of " << n;
}

}  // namespace
}  // namespace Morvane::UiTesting
