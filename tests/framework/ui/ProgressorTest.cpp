// Progress bars: clamping, events fired once per change, the three modes of
// the animated value (Smooth on scaled time), whole numbers, bounds, an empty
// or reversed range, and the displays.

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
    bar->SetValue(3);
    bar->SetValue(3);
    bar->SetValue(-1);
    EXPECT_EQ(values, (std::vector<float>{1, 0}));
    EXPECT_EQ(progresses, (std::vector<float>{1, 0}));
    EXPECT_EQ(animated, (std::vector<float>{1, 0}));  // Instant: the animated value follows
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
    EXPECT_NEAR(first, 2.0f / 60, 1e-4);
    engine->AdvanceSeconds(0.5f - 1.0f / 60 - 0.02f);
    EXPECT_LT(bar->AnimateProgress(), 1);
    engine->AdvanceSeconds(0.05f);
    EXPECT_EQ(bar->AnimateProgress(), 1);  // exactly
    EXPECT_TRUE(bar->IsAnimateProgressMax());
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
    bar->SetAnimateProgress(0.25f);
    EXPECT_EQ(bar->AnimateValue(), 0.25f);
    EXPECT_EQ(animated, (std::vector<float>{0.25f}));
}

TEST_F(ProgressorTest, WholeNumbersReadRoundedDown) {
    bar->SetMaxValue(10);
    bar->SetValue(2.7f);
    bar->SetWholeNumbers(true);
    EXPECT_EQ(bar->Value(), 2);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.2f);
}

TEST_F(ProgressorTest, BoundsMoveTheValueAndAlwaysFireProgress) {
    bar->SetMaxValue(10);
    bar->SetValue(3);
    values.clear();
    progresses.clear();
    bar->SetMinValue(5);
    EXPECT_EQ(bar->Value(), 5);
    EXPECT_EQ(values, (std::vector<float>{5}));
    bar->SetMaxValue(10);  // unchanged: still fires the progress events
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(progresses.size(), 2u);
    bar->SetMaxValue(5);
    EXPECT_EQ(bar->Progress(), 0);  // min equals max
    EXPECT_EQ(bar->AnimateProgress(), 0);
}

// A maximum below the minimum is an empty range at the minimum, logged once.
TEST_F(ProgressorTest, AReversedRangeClampsToTheMinimumAndLogsOnce) {
    bar->SetMinValue(0.5f);
    bar->SetMaxValue(0.2f);
    bar->SetValue(0.9f);
    bar->SetValue(0.1f);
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
    EXPECT_FALSE(bar->AddProgressTarget(text));
    EXPECT_TRUE(bar->AddProgressTarget(fill));
    EXPECT_EQ(label->text(), "0%");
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
    EXPECT_EQ(label->text(), "100%");
}

TEST_F(ProgressorTest, SegmentsFillAtLeastOneOnceAboveZero) {
    const std::vector<std::tuple<float, std::size_t, int>> cases = {
        {0.01f, 5, 1}, {0.5f, 5, 2}, {1, 5, 5}, {0, 5, 0}, {0.26f, 4, 1}, {0.24f, 4, 1}, {0.9999999f, 4, 4}};
    for (const auto& [p, n, filled] : cases) EXPECT_EQ(FilledSegments(p, n), filled) << p << " of " << n;
}

}  // namespace
}  // namespace Morvane::UiTesting
