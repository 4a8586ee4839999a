// Rect transforms: anchored positions against the parent's rectangle, sizes
// from anchors and size delta, world corners, and what engine data and clones keep.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
// Three rectangles are loaded from one scene, changed through their setters and compared with
// positions and sizes worked out by hand. Anchors, pivot, size delta and anchored position are the
// inputs, from which the size, local position and corners follow. RectOf gets from a scene object
// to its rectangle; it needs a non-null object and gives null when the transform is of another
// type, so the tests check its result.
RectTransform* RectOf(SceneObject* o) {
    return dynamic_cast<RectTransform*>(o->transform());
}

// Root has its pivot at (0, 0), so its children measure from its bottom-left corner, with x from 0
// to 400 and y from 0 to 200.
const char* kScene = R"({ "objects": [
  { "id": 1, "name": "Root", "components": [
      { "type": "RectTransform", "fields": { "sizeDelta": [400, 200], "pivot": [0, 0] } } ] },
  { "id": 2, "name": "Stretch", "parent": 1, "components": [
      { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20] } } ] },
  { "id": 3, "name": "TopRight", "parent": 1, "components": [
      { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                             "anchoredPosition": [-10, -5], "sizeDelta": [50, 30] } } ] }
] })";
}  // namespace

TEST(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    testsupport::TempAssets assets;
    assets.Scene("Rects", kScene);
    Engine engine(EngineOptions{assets.root()});
    RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Rects"));
    RectTransform* stretch = RectOf(engine.Find("Stretch"));
    RectTransform* corner = RectOf(engine.Find("TopRight"));
    ASSERT_TRUE(stretch && corner);

    // With anchors on opposite corners the size delta is added to the parent's size: 400 - 20 =
    // 380 and 200 - 20 = 180.
    EXPECT_EQ(stretch->size(), Vector2(380, 180));
    EXPECT_EQ(stretch->localPosition(), Vector3(200, 100, 0));  // the pivot at the parent's centre
    // The anchor is Root's top-right corner (400, 200), and adding (-10, -5) gives (390, 195).
    EXPECT_EQ(corner->localPosition(), Vector3(390, 195, 0));
    // The rectangle is relative to the pivot, here its own top-right corner, so it starts 50 to
    // the left and 30 below.
    EXPECT_EQ(corner->rect(), (platform::Rect{-50, -30, 50, 30}));
    auto c = corner->GetWorldCorners();
    // Corner 0 is bottom-left, (390 - 50, 195 - 30), and corner 2 is top-right, the pivot itself.
    EXPECT_EQ(c[0], Vector3(340, 165, 0));
    EXPECT_EQ(c[2], Vector3(390, 195, 0));
}

TEST(RectTransformTest, ResizingAParentKeepsItsChildrensAnchoredPositions) {
    testsupport::TempAssets assets;
    assets.Scene("Rects", kScene);
    Engine engine(EngineOptions{assets.root()});
    RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Rects"));
    RectTransform* root = RectOf(engine.Find("Root"));
    RectTransform* corner = RectOf(engine.Find("TopRight"));
    root->set_sizeDelta({800, 400});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -5));
    // The anchor moved with Root's corner to (800, 400), and the offset stayed: 800 - 10 = 790,
    // 400 - 5 = 395.
    EXPECT_EQ(corner->localPosition(), Vector3(790, 395, 0));
    corner->set_anchoredPosition({0, 0});
    EXPECT_EQ(corner->localPosition(), Vector3(800, 400, 0));
    corner->set_localPosition({700, 300, 4});  // a plain move shows in the anchored position
    // The offset is worked back from the anchor: 700 - 800 = -100 and 300 - 400 = -100, while z is
    // taken over as it is.
    EXPECT_EQ(corner->anchoredPosition3D(), Vector3(-100, -100, 4));
}

TEST(RectTransformTest, AChangeOfAnchorsKeepsTheAnchoredPositionAndAClonePlacesTheSame) {
    testsupport::TempAssets assets;
    assets.Scene("Rects", kScene);
    Engine engine(EngineOptions{assets.root()});
    RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("Rects"));
    RectTransform* root = RectOf(engine.Find("Root"));
    RectTransform* stretch = RectOf(engine.Find("Stretch"));
    // The anchors now span the left half of Root. With a size delta of zero the size is exactly
    // that span, 200 x 200, and its middle is at (100, 100).
    stretch->set_anchorMax({0.5f, 1});
    stretch->set_sizeDelta({0, 0});
    stretch->set_anchoredPosition({0, 0});
    EXPECT_EQ(stretch->size(), Vector2(200, 200));
    EXPECT_EQ(stretch->localPosition(), Vector3(100, 100, 0));

    SceneObject* copy = engine.Instantiate(root->gameObject());
    // The search starts at the copy, because a search of the whole engine could return the
    // original TopRight, which has the same name.
    RectTransform* copiedCorner = RectOf(copy->transform()->Find("TopRight")->gameObject());
    ASSERT_NE(copiedCorner, nullptr);
    EXPECT_EQ(copiedCorner->anchoredPosition(), Vector2(-10, -5));
    EXPECT_EQ(copiedCorner->sizeDelta(), Vector2(50, 30));
    // The copied corner is placed against the copied Root, 400 x 200 like the original, so it
    // lands on the same local position.
    EXPECT_EQ(copiedCorner->localPosition(), Vector3(390, 195, 0));
}
