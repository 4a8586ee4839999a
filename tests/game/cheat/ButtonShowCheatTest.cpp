// The hidden opener: five taps, each within 5 s of scaled game time of the one
// before, open the password prompt; a longer pause starts the count again, and
// a stopped clock (time scale 0) never times a tap out.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/cheat/ButtonShowCheat.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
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

// The game scene's own hidden button: the cheat block of "SandBox" (ids 4000
// to 4999) on a scene of its own, tapped by pointer clicks at the screen's
// top-left corner.
class GameSceneCheatBlockTest : public gametest::CheatTest {
protected:
    std::filesystem::path AssetsFolder() const override { return assets.root(); }
    static std::string Shipped(const std::string& relative) {
        std::ifstream in(::test::SourceDir() / "assets" / relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void SetUp() override {
        CheatTest::SetUp();
        nlohmann::json scene = nlohmann::json::parse(Shipped("scenes/SandBox.json"));
        nlohmann::json block = nlohmann::json::array();
        for (const nlohmann::json& object : scene["objects"])
            if (object["id"] >= 4000 && object["id"] <= 4999) block.push_back(object);
        assets.Scene("Cheat Block", nlohmann::json{{"objects", block}}.dump());
        for (const char* path :
             {"View/Ask Pass UI", "View/Cheat UI", "Materials/Battle Board", "Materials/Sky",
              "Settings/Cheat Setting", "Morvane/ViewAnimSystem/View Sorting Database"})
            assets.Resource(path, Shipped(std::string("resources/") + path + ".json"));
        ASSERT_TRUE(engine->LoadScene("Cheat Block", platform::LoadSceneMode::Additive));
        engine->RunFrame();
    }
    // A pointer click near the top-left corner of the 1080x1920 screen.
    platform::SceneObject* TapCorner() { return events.Click({40, 1880}); }
    platform::EventSystem events;
};

TEST_F(GameSceneCheatBlockTest, FiveTapsOnTheTopLeftCornerOpenThePromptWhoseConfirmButtonIsTappable) {
    EXPECT_EQ(events.Click({540, 960}), nullptr) << "the rest of the screen is left to the game";
    for (int tap = 1; tap <= 4; ++tap) {
        platform::SceneObject* hit = TapCorner();
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "Button Show Cheat");
        engine->AdvanceSeconds(1);
    }
    EXPECT_FALSE(IsUp(ButtonShowCheat::askPassViewName));
    TapCorner();
    EXPECT_TRUE(IsUp(ButtonShowCheat::askPassViewName));
    engine->AdvanceSeconds(0.5f);
    View(ButtonShowCheat::askPassViewName)
        ->gameObject()
        ->GetComponentInChildren<platform::InputField>()
        ->set_text("pim rolu fax drey");
    platform::SceneObject* confirm = events.Click({540, 960 - 180});
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->name(), "Button Confirm");
    EXPECT_TRUE(IsUp("Cheat UI"));
}

}  // namespace
}  // namespace CheatSystem
