// The hue button: a tap opens the hue window it names, a second tap while that
// window is up logs "Đang show rồi", and once the window's close button has
// closed it the next tap opens it again. A name with no window opens nothing.

#include <gtest/gtest.h>

#include "game/cheat/ButtonPickHue.h"
#include "game/cheat/PopupHuePickerManager.h"
#include "tests/game/cheat/CheatFixture.h"

namespace CheatSystem {
namespace {

class ButtonPickHueTest : public gametest::CheatTest {
protected:
    std::filesystem::path AssetsFolder() const override { return assets.root(); }
    void SetUp() override {
        CheatTest::SetUp();
        assets.Resource("Window/hue board", R"({ "objects": [
          { "id": 1, "name": "Hue Board", "active": false, "components": [
              { "type": "RectTransform" },
              { "type": "Window", "fields": { "openDuration": 0.2, "closeDuration": 0.2 } },
              { "type": "PopupHuePickerManager", "fields": {
                  "window": { "ref": 1, "component": "Window" },
                  "buttonClose": { "ref": 2, "component": "Button" } } } ] },
          { "id": 2, "name": "Button Close", "parent": 1, "components": [
              { "type": "RectTransform" }, { "type": "Button" } ] } ] })");
        platform::SceneObject* o = engine->CreateObject("Button Pick Hue");
        hue = o->AddComponent<ButtonPickHue>();
        hue->button = o->AddComponent<platform::Button>();
        hue->popupName = "Hue Board";
        engine->RunFrame();
    }
    platform::Ref<ButtonPickHue> hue;
};

TEST_F(ButtonPickHueTest, OneWindowAtATimeUntilItsCloseButtonClosesIt) {
    Click(hue->button);
    engine->AdvanceSeconds(0.5f);
    auto* window = Morvane::WindowSystem::WindowManager::GetWindow("hue board");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsOpened());
    Click(hue->button);
    EXPECT_EQ(log.Count("Đang show rồi"), 1);
    Click(window->gameObject()->GetComponent<PopupHuePickerManager>()->buttonClose);
    engine->AdvanceSeconds(0.5f);
    EXPECT_TRUE(window->IsClosed());
    Click(hue->button);
    engine->AdvanceSeconds(0.5f);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(log.Count("Đang show rồi"), 1);
}

TEST_F(ButtonPickHueTest, ANameWithoutAWindowOpensNothingAndTheNextTapTriesAgain) {
    hue->popupName = "no such window";
    Click(hue->button);
    Click(hue->button);
    EXPECT_EQ(log.Count("Đang show rồi"), 0);
    EXPECT_FALSE(hue->timeLineCr.IsValid() &&
                 platform::Engine::Require().routines().IsRunning(hue->timeLineCr));
}

}  // namespace
}  // namespace CheatSystem
