// The hidden opener: five taps, each within 5 s of scaled game time of the one
// before, open the password prompt; a longer pause starts the count again, and
// a stopped clock (time scale 0) never times a tap out.

#include <gtest/gtest.h>

#include <vector>

#include "game/cheat/ButtonShowCheat.h"
#include "tests/game/cheat/CheatFixture.h"

namespace CheatSystem {
namespace {

class ButtonShowCheatTest : public gametest::CheatTest {
protected:
    void SetUp() override {
        CheatTest::SetUp();
        platform::SceneObject* o = engine->CreateObject("Button Show Cheat");
        o->AddComponent<platform::RectTransform>();
        button = o->AddComponent<platform::Button>();
        o->AddComponent<ButtonShowCheat>();
        engine->RunFrame();  // Start: the tap handler joins the button
    }
    // Taps once after each pause (real seconds of frames).
    void TapAfter(const std::vector<float>& pauses) {
        for (float seconds : pauses) {
            engine->AdvanceSeconds(seconds);
            Click(button);
        }
    }
    platform::Ref<platform::Button> button;
};

TEST_F(ButtonShowCheatTest, FiveTapsWithinFiveSecondsEachOpenThePrompt) {
    TapAfter({1, 4.9f, 4.9f, 4.9f});
    EXPECT_FALSE(IsUp(ButtonShowCheat::askPassViewName));
    TapAfter({4.9f});
    EXPECT_TRUE(IsUp(ButtonShowCheat::askPassViewName));
    EXPECT_EQ(button->GetComponent<ButtonShowCheat>()->timeClicked, 0) << "the count restarts after opening";
}

TEST_F(ButtonShowCheatTest, APauseOverFiveSecondsRestartsTheCount) {
    TapAfter({1, 4.9f, 4.9f, 4.9f, 5.1f});
    EXPECT_FALSE(IsUp(ButtonShowCheat::askPassViewName));
    EXPECT_EQ(button->GetComponent<ButtonShowCheat>()->timeClicked, 1);
    TapAfter({1, 1, 1});
    EXPECT_FALSE(IsUp(ButtonShowCheat::askPassViewName));
    TapAfter({1});
    EXPECT_TRUE(IsUp(ButtonShowCheat::askPassViewName));
}

TEST_F(ButtonShowCheatTest, TapsWhileTheTimeScaleIsZeroNeverTimeOut) {
    platform::Time::set_timeScale(0);
    TapAfter({1, 60, 60, 60});
    EXPECT_FALSE(IsUp(ButtonShowCheat::askPassViewName));
    TapAfter({600});
    EXPECT_TRUE(IsUp(ButtonShowCheat::askPassViewName));
}

}  // namespace
}  // namespace CheatSystem
