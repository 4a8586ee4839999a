// Whether the pointer is over the UI.

#include <gtest/gtest.h>

#include "framework/input/PointerOverUIChecker.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

namespace {

// Asks whether the pointer hits the UI in a small scene with a canvas and one image, while the
// conditions change step by step. With the event system inactive the answer is no even over the
// image; once it is active, the answer follows the pointer's position, taken from the finger when
// there is one and otherwise from the mouse.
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

    // The switch counts at once: the next check runs without another frame.
    for (auto* o : engine.GetRootObjects(engine.activeScene()))
        if (o->name() == "EventSystem") o->SetActive(true);
    EXPECT_TRUE(PointerOverUIChecker::IsOverUI());

    wanted.mousePosition = {10, 10};
    engine.RunFrame();
    EXPECT_FALSE(PointerOverUIChecker::IsOverUI());

    // The mouse still rests at (10, 10), off the image, so this hit can only come from the finger.
    wanted.fingers = {{0, {540, 960}}};  // a touch wins over the mouse
    engine.RunFrame();
    EXPECT_TRUE(PointerOverUIChecker::IsOverUI());
}

}  // namespace
