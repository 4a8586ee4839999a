// Tweens of UI state loaded from engine data: canvas-group and image fades,
// anchored positions, and a panel whose fades run on unscaled time.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
// Loads a small UI scene from JSON and tweens the components found in it, so the start values come
// from the scene data and not from the test. Each test writes the scene into temporary assets,
// creates an Engine on their root, registers the UI types and only then loads the scene by name.
// One test follows four tweens to their halfway point with the time scale at 0; the other replaces
// the scene while a tween is running.
const char* kPanelScene = R"({ "objects": [
  { "id": 1, "name": "Canvas", "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [1080, 1920] } },
      { "type": "Canvas", "fields": { "renderMode": "ScreenSpaceOverlay" } } ] },
  { "id": 2, "name": "Panel", "parent": 1, "components": [
      { "type": "RectTransform", "fields": { "anchoredPosition": [0, -100], "sizeDelta": [600, 400] } },
      { "type": "CanvasGroup", "fields": { "alpha": 0 } },
      { "type": "Image", "fields": { "color": [1, 1, 1, 1] } } ] },
  { "id": 3, "name": "Title", "parent": 2, "components": [
      { "type": "RectTransform", "fields": {} },
      { "type": "TextLabel", "fields": { "text": "Hello", "color": "#FF000080" } } ] }
] })";
}  // namespace

TEST(UiTweenTest, FadesAndAnchoredMovesOfAPanelFromEngineData) {
    // Declared before the engine and so destroyed after it: the asset folder outlives the engine
    // that reads from it.
    testsupport::TempAssets assets;
    assets.Scene("Panel", kPanelScene);
    Engine engine(EngineOptions{assets.root()});
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Panel"));
    SceneObject* panel = engine.Find("Panel");
    ASSERT_NE(panel, nullptr);
    auto* group = panel->GetComponent<CanvasGroup>();
    auto* image = panel->GetComponent<Image>();
    // transform() gives the base type. The cast yields null if the object has a plain Transform,
    // and the assertion below catches that before the pointer is used.
    auto* rect = dynamic_cast<RectTransform*>(panel->transform());
    auto* title = engine.Find("Title")->GetComponent<TextLabel>();
    ASSERT_TRUE(group && image && rect && title);
    EXPECT_NEAR(rect->anchoredPosition().y, -100, 1e-4);

    Time::set_timeScale(0);  // a paused game: the panel's tweens ignore the time scale
    Tweens::Fade(group, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Fade(image, 0.5f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Fade(title, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::AnchorPosY(rect, 100, 1).SetEase(Ease::Linear).SetUpdate(true);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    // Half of the 1 s has passed: alpha went from 0 to 0.5, and the image from 1 towards 0.5 is at
    // 0.75.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-4);
    EXPECT_NEAR(image->color.r, 1, 1e-6);  // a fade leaves the colour alone
    // The title's colour ends in hex 80, so its alpha starts at 128 / 255, about 0.502; halfway to
    // 1 is about 0.751.
    EXPECT_NEAR(title->color.a, (128.0f / 255 + 1) / 2, 1e-4);
    // Halfway from -100 to 100. Only y is tweened, so x keeps the 0 from the scene.
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-4);
    EXPECT_NEAR(rect->anchoredPosition().x, 0, 1e-4);
}

TEST(UiTweenTest, AnAnchoredTweenOfAPanelDestroyedWithItsSceneDiesQuietly) {
    testsupport::TempAssets assets;
    assets.Scene("Panel", kPanelScene);
    Engine engine(EngineOptions{assets.root()});
    Time::set_maxDeltaTime(10);  // frames of any length count whole
    RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Panel"));
    // The pointer is good only while this scene is loaded; after the switch below, the test uses
    // just the tween handle.
    auto* rect = dynamic_cast<RectTransform*>(engine.Find("Panel")->transform());
    bool completed = false;
    Tween t = Tweens::AnchorPos(rect, {50, 50}, 1).OnComplete([&] { completed = true; });
    engine.RunFrame(0.25f);
    // The tween is a quarter done when its panel goes away with the old scene. The frames that
    // follow give it the chance to complete wrongly or to touch the lost target.
    ASSERT_TRUE(engine.LoadEmptyScene("Next"));
    engine.RunFrames(120);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}
