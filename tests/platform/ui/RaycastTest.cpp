// Pointer raycasts over canvases loaded from engine data: the hits in drawing
// order (overlay first, sorting layer, sorting order, hierarchy), and what
// keeps a graphic from being hit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {

// Every graphic is 200 x 200 at the centre of the 1080 x 1920 screen.
const char* kScene = R"({ "objects": [
  { "id": 1, "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
  { "id": 10, "name": "Back", "components": [
      { "type": "RectTransform" },
      { "type": "Canvas", "fields": { "sortingOrder": 5 } },
      { "type": "UiRaycaster" } ] },
  { "id": 11, "name": "Back/First", "parent": 10, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } }, { "type": "Image" } ] },
  { "id": 12, "name": "Back/Second", "parent": 10, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } }, { "type": "Image" } ] },
  { "id": 13, "name": "Back/Nested", "parent": 10, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } },
      { "type": "Canvas", "fields": { "overrideSorting": true, "sortingOrder": 50 } },
      { "type": "UiRaycaster" }, { "type": "Image" } ] },
  { "id": 20, "name": "Front", "components": [
      { "type": "RectTransform" },
      { "type": "Canvas", "fields": { "sortingOrder": 10 } },
      { "type": "UiRaycaster" } ] },
  { "id": 21, "name": "Front/Panel", "parent": 20, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } }, { "type": "Image" } ] },
  { "id": 22, "name": "Front/NotATarget", "parent": 20, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } },
      { "type": "Image", "fields": { "raycastTarget": false } } ] },
  { "id": 23, "name": "Front/Hidden", "parent": 20, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } },
      { "type": "CanvasGroup", "fields": { "blocksRaycasts": false } } ] },
  { "id": 24, "name": "Front/Hidden/Child", "parent": 23, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } }, { "type": "Image" } ] },
  { "id": 30, "name": "Popup", "components": [
      { "type": "RectTransform" },
      { "type": "Canvas", "fields": { "sortingOrder": 0, "sortingLayerName": "Popup" } },
      { "type": "UiRaycaster" } ] },
  { "id": 31, "name": "Popup/Window", "parent": 30, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } }, { "type": "Image" } ] },
  { "id": 40, "name": "NoRaycaster", "components": [
      { "type": "RectTransform" }, { "type": "Canvas", "fields": { "sortingOrder": 99 } } ] },
  { "id": 41, "name": "NoRaycaster/Image", "parent": 40, "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [200, 200] } }, { "type": "Image" } ] }
] })";

// Keeps the order of the hits, so comparing the names checks the sorting as well as which objects
// were hit.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->name());
    return out;
}

// Each test builds its own scene, so changes to sorting, siblings or activity don't carry over to
// the next one. The assets are declared first and therefore outlive the engine.
struct UiScene {
    testsupport::TempAssets assets;
    std::unique_ptr<Engine> engine;
    UiScene() {
        assets.Scene("Ui", kScene);
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        RegisterUiTypes(engine->registry());
        // The Popup canvas names its sorting layer in the scene, so the layers are defined before
        // loading. Their order in the list is their drawing order: "Popup" lies above "Default".
        SortingLayer::SetLayers({"Default", "Popup"});
        EXPECT_TRUE(engine->LoadScene("Ui"));
    }
};

}  // namespace

TEST(RaycastTest, HitsComeTopmostFirstBySortingLayerOrderAndHierarchy) {
    UiScene s;
    std::vector<RaycastResult> hits = EventSystem::RaycastAll({540, 960});
    // Popup/Window wins by layer although its order is 0. In the default layer the nested canvas
    // has order 50, Front 10 and Back 5. Inside Back the later sibling is on top, so Second
    // precedes First. Three images under the point are missing: one is no raycast target, one is
    // under a group that doesn't block raycasts, and one is on a canvas without a raycaster,
    // despite its order of 99.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Popup/Window", "Back/Nested", "Front/Panel",
                                                     "Back/Second", "Back/First"}));
    // The hit carries the nested canvas's own order, not the 5 of the canvas it sits in.
    EXPECT_EQ(hits[1].sortingOrder, 50);
    EXPECT_TRUE(EventSystem::RaycastAll({10, 10}).empty());  // outside every graphic
}

TEST(RaycastTest, ChangingSortingOrderOrSiblingOrderChangesTheTopmostHit) {
    UiScene s;
    // Deactivating the canvas object takes its child Popup/Window out of the hits too.
    s.engine->Find("Popup")->SetActive(false);
    // The nested canvas overrides sorting, so order 1 puts it below its own parent canvas, which
    // has 5.
    s.engine->Find("Back/Nested")->GetComponent<Canvas>()->sortingOrder = 1;
    // First now comes after Second among Back's children and is drawn over it. It also comes after
    // Nested, but that pair is decided by sorting order.
    s.engine->Find("Back/First")->transform()->SetAsLastSibling();
    std::vector<RaycastResult> hits = EventSystem::RaycastAll({540, 960});
    // By canvas order this reads 10, 5, 5, 1. The sibling order settles the tie between the two
    // images of Back.
    EXPECT_EQ(Names(hits),
              (std::vector<std::string>{"Front/Panel", "Back/First", "Back/Second", "Back/Nested"}));
}

TEST(RaycastTest, ThePointerIsOverUiOnlyWhereAGraphicIsHit) {
    UiScene s;
    // The scene holds one EventSystem component, and loading is enough for it to become the
    // current one.
    EventSystem* system = EventSystem::current();
    ASSERT_NE(system, nullptr);
    // The position is written to the wanted input, and a frame is run before the question is
    // asked, so that the engine can take it over.
    s.engine->input().wanted().mousePosition = {540, 960};
    s.engine->RunFrame();
    EXPECT_TRUE(system->IsPointerOverGameObject());
    // The images span x 440 to 640 and y 860 to 1060. The canvases themselves carry no graphic, so
    // this corner counts as outside the UI.
    s.engine->input().wanted().mousePosition = {5, 5};
    s.engine->RunFrame();
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

// The canvas lies 5 units in front of an orthographic camera, so a screen point has to be
// converted through that camera before it can be compared with the image's rectangle.
TEST(RaycastTest, ACameraCanvasIsHitThroughItsCamera) {
    testsupport::TempAssets assets;
    assets.Scene("Cam", R"({ "objects": [
      { "id": 1, "name": "UICamera", "transform": { "localPosition": [0, 0, -10] }, "components": [
          { "type": "Camera", "fields": { "orthographic": true, "orthographicSize": 5 } } ] },
      { "id": 2, "name": "Canvas", "components": [
          { "type": "RectTransform" },
          { "type": "Canvas", "fields": { "renderMode": "ScreenSpaceCamera", "worldCamera": { "ref": 1, "component": "Camera" },
                                          "planeDistance": 5 } },
          { "type": "UiRaycaster" } ] },
      { "id": 3, "name": "Button", "parent": 2, "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [300, 0], "sizeDelta": [100, 100] } },
          { "type": "Image" } ] }
    ] })");
    Engine engine(EngineOptions{assets.root()});
    RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Cam"));
    // The image is centred 300 px right of the middle, at x = 840, and covers x 790 to 890.
    EXPECT_EQ(Names(EventSystem::RaycastAll({540 + 300, 960})), (std::vector<std::string>{"Button"}));
    // The screen centre is inside the canvas but 250 px left of the image's edge, and an empty
    // area of a canvas gives no hit.
    EXPECT_TRUE(EventSystem::RaycastAll({540, 960}).empty());
}
