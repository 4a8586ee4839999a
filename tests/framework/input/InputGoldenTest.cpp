// The single-pointer input model over scripted frames: mouse and touches,
// press, hold, release, a second finger, and the reference-screen delta.

#include <gtest/gtest.h>

#include <memory>

#include "framework/input/InputGolden.h"
#include "platform/core/Engine.h"

namespace {

using platform::Vector2;

class InputGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputGolden::ResetForTests();
        platform::Screen::SetResolution(1080, 1920);
        engine = std::make_unique<platform::Engine>();
    }
    void TearDown() override {
        engine.reset();
        platform::Screen::SetResolution(1080, 1920);
    }
    // One frame of the mouse.
    void Mouse(bool held, Vector2 at) {
        auto& w = engine->input().wanted();
        w.fingers.clear();
        w.mouseButtons[0] = held;
        w.mousePosition = at;
        engine->RunFrame();
    }
    // One frame of fingers; the source reports a finger on the screen as the
    // primary button, as the player's input script does.
    void Fingers(std::vector<platform::InputState::Finger> fingers) {
        auto& w = engine->input().wanted();
        w.mouseButtons[0] = !fingers.empty();
        w.fingers = std::move(fingers);
        engine->RunFrame();
    }
    struct Seen {
        bool down, stay, up;
        Vector2 position, delta;
    };
    static Seen Read() {
        return {InputGolden::IsTouchDown(), InputGolden::IsTouchStay(), InputGolden::IsTouchUp(),
                InputGolden::GetTouchPosition(), InputGolden::GetTouchMoveDelta()};
    }

    std::unique_ptr<platform::Engine> engine;
};

TEST_F(InputGoldenTest, MousePressHoldRelease) {
    Mouse(false, {5, 5});
    Seen idle = Read();
    EXPECT_FALSE(idle.down || idle.stay || idle.up);

    Mouse(true, {100, 200});
    Seen press = Read();
    EXPECT_TRUE(press.down);
    EXPECT_TRUE(press.stay);
    EXPECT_FALSE(press.up);
    EXPECT_EQ(press.position, Vector2(100, 200));
    EXPECT_EQ(press.delta, Vector2(0));

    Mouse(true, {110, 230});
    Seen hold = Read();
    EXPECT_FALSE(hold.down);
    EXPECT_TRUE(hold.stay);
    EXPECT_EQ(hold.position, Vector2(110, 230));
    EXPECT_EQ(hold.delta, Vector2(10, 30));
    EXPECT_EQ(InputGolden::GetTouchMoveDeltaRelative(), Vector2(10, 30));

    Mouse(false, {110, 230});
    Seen release = Read();
    EXPECT_TRUE(release.up);
    EXPECT_FALSE(release.stay);
    EXPECT_EQ(release.position, Vector2(0));  // the button is no longer held
    EXPECT_EQ(release.delta, Vector2(0));
}

TEST_F(InputGoldenTest, OneRefreshPerFrameAndAnUnqueriedPressIsMissed) {
    Mouse(true, {1, 1});  // nothing asks in this frame
    Mouse(true, {2, 2});
    EXPECT_FALSE(InputGolden::IsTouchDown());
    EXPECT_TRUE(InputGolden::IsTouchStay());
    // The state of this frame was taken by the first query: later changes of
    // the engine's input within the frame are not seen.
    engine->input().wanted().mousePosition = {50, 50};
    EXPECT_EQ(InputGolden::GetTouchPosition(), Vector2(2, 2));
    // The previous position is the one stored at the last refresh, which the
    // unqueried frame never made.
    EXPECT_EQ(InputGolden::GetTouchMoveDelta(), Vector2(2, 2));
}

TEST_F(InputGoldenTest, TouchesFollowTheFirstFingerOnly) {
    Fingers({{7, {100, 100}}});
    Seen press = Read();
    EXPECT_TRUE(press.down);
    EXPECT_TRUE(press.stay);
    EXPECT_EQ(press.position, Vector2(100, 100));
    EXPECT_EQ(press.delta, Vector2(0));

    Fingers({{7, {120, 90}}});
    Seen move = Read();
    EXPECT_FALSE(move.down);
    EXPECT_EQ(move.delta, Vector2(20, -10));

    Fingers({{7, {120, 90}}, {8, {500, 500}}});  // a second finger lands: no press
    Seen second = Read();
    EXPECT_FALSE(second.down);
    EXPECT_TRUE(second.stay);
    EXPECT_EQ(second.position, Vector2(120, 90));

    Fingers({{8, {510, 500}}});  // the tracked finger lifts, the other stays
    Seen lifted = Read();
    EXPECT_TRUE(lifted.up);
    EXPECT_FALSE(lifted.stay);
    EXPECT_EQ(lifted.position, Vector2(120, 90));  // the ended touch, reported in this frame
    EXPECT_EQ(lifted.delta, Vector2(0));

    Fingers({{8, {530, 500}}});
    Seen after = Read();
    EXPECT_FALSE(after.down || after.stay || after.up);
    EXPECT_EQ(after.position, Vector2(0));  // zero from then on, until a new press
    EXPECT_EQ(after.delta, Vector2(0));

    Fingers({});
    Fingers({{9, {40, 40}}});  // a new press is recognised
    EXPECT_TRUE(InputGolden::IsTouchDown());
    EXPECT_EQ(InputGolden::GetTouchPosition(), Vector2(40, 40));
    ASSERT_TRUE(InputGolden::GetTouchByFingerId(9).has_value());
    EXPECT_FALSE(InputGolden::GetTouchByFingerId(8).has_value());
}

// The system cancels the tracked touch (a call comes in) while another finger
// stays: the canceled frame releases nothing; the frame in which the finger
// is gone from the touch list, without ever ending, releases it.
TEST_F(InputGoldenTest, ACanceledTouchIsReleasedWhenItVanishesFromTheTouchList) {
    Fingers({{7, {100, 100}}});
    EXPECT_TRUE(InputGolden::IsTouchDown());
    Fingers({{7, {110, 100}}, {8, {500, 500}}});
    Fingers({{7, {120, 100}, true}, {8, {500, 500}}});
    ASSERT_EQ(engine->input().touchCount(), 2);
    EXPECT_EQ(engine->input().GetTouch(0).phase, platform::TouchPhase::Canceled);
    Seen canceled = Read();
    EXPECT_FALSE(canceled.up);
    EXPECT_TRUE(canceled.stay);
    EXPECT_EQ(canceled.position, Vector2(120, 100));

    Fingers({{8, {500, 500}}});  // finger 7 vanished: no Ended report for it
    ASSERT_EQ(engine->input().touchCount(), 1);
    EXPECT_EQ(engine->input().GetTouch(0).fingerId, 8);
    Seen vanished = Read();
    EXPECT_TRUE(vanished.up);
    EXPECT_FALSE(vanished.stay);
    EXPECT_EQ(vanished.position, Vector2(0));

    Fingers({{8, {510, 500}}});
    EXPECT_FALSE(InputGolden::IsTouchUp());
    EXPECT_FALSE(InputGolden::IsTouchStay());
}

TEST_F(InputGoldenTest, FingerReleaseEndsTheTouch) {
    Fingers({{1, {10, 10}}});
    EXPECT_TRUE(InputGolden::IsTouchDown());
    Fingers({});  // the engine reports the lifted finger as ended for one frame
    EXPECT_TRUE(InputGolden::IsTouchUp());
    EXPECT_FALSE(InputGolden::IsTouchStay());
    Fingers({});
    EXPECT_FALSE(InputGolden::IsTouchUp());
}

TEST_F(InputGoldenTest, RelativeDeltaScalesToTheReferenceScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f},
        {540, 960, 2.0f},
        {1920, 1080, 1920.0f / 1080.0f},  // landscape: by height
        {1125, 2436, 1080.0f / 1125.0f},  // taller than the reference: by width
        {1080, 1919, 1.0f},               // within the one-pixel tolerance: by width
        {1080, 1800, 1920.0f / 1800.0f},  // wider than the reference shape: by height
    };
    for (const Case& c : cases) {
        InputGolden::ResetForTests();
        platform::Screen::SetResolution(c.width, c.height);
        Mouse(true, {0, 0});
        Mouse(true, {10, 20});
        const Vector2 relative = InputGolden::GetTouchMoveDeltaRelative();
        EXPECT_FLOAT_EQ(relative.x, 10 * c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(relative.y, 20 * c.scale) << c.width << "x" << c.height;
        Mouse(false, {0, 0});
    }
}

}  // namespace
