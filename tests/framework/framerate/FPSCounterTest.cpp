// The frame counter on the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/framerate/FPSCounter.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextLabel.h"

using namespace platform;

namespace {

TEST(FPSCounter, ShowsTheRateEveryHalfSecond) {
    Engine engine;
    SceneObject* o = engine.CreateObject("fps");
    auto* label = o->AddComponent<TextLabel>();
    auto* counter = o->AddComponent<Morvane::Utilities::FPSCounter>();
    engine.RunFrames(29);  // the first half second has not passed yet
    EXPECT_EQ(label->text(), "");
    engine.RunFrames(3);
    EXPECT_NE(label->text(), "") << "updated after half a second";
    // The first period also counts its starting frame; from then on each holds 30 frames.
    engine.RunFrames(30);
    EXPECT_EQ(label->text(), "60 FPS");
    EXPECT_EQ(counter->currentFps(), 60);
}

// The label is written once per half second of real time, whatever the frame
// rate: the frames between two writes are the rate times the period.
TEST(FPSCounter, WritesItsLabelEveryHalfSecondWithTheRateOfThatPeriod) {
    for (const auto& [frameSeconds, fps] : {std::pair{1.0f / 60, 60}, std::pair{1.0f / 32, 32}}) {
        SCOPED_TRACE(fps);
        EngineOptions options;
        options.virtualFrameSeconds = frameSeconds;
        Engine engine(options);
        SceneObject* o = engine.CreateObject("fps");
        auto* label = o->AddComponent<TextLabel>();
        o->AddComponent<Morvane::Utilities::FPSCounter>();
        std::vector<int> writtenAt;
        for (int frame = 0; frame < fps * 3; ++frame) {
            engine.RunFrame();
            if (!label->text().empty()) writtenAt.push_back(frame);
            label->set_text("");  // so the next write shows
        }
        ASSERT_GE(writtenAt.size(), 5u);
        for (std::size_t i = 1; i < writtenAt.size(); ++i)
            EXPECT_EQ(writtenAt[i] - writtenAt[i - 1], fps / 2) << i;
        engine.RunFrames(fps / 2);
        EXPECT_EQ(label->text(), std::to_string(fps) + " FPS");
    }
}

}  // namespace
