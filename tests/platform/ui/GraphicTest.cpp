// Graphics build their own meshes (quads of position, colour and UV); images
// fill to a fraction; canvas groups combine down the hierarchy.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
// A graphic that draws two small quads, as custom graphics (particles) do.
class TwoQuads : public MaskedGraphic {
protected:
    // Runs through Rebuild, which returns the finished mesh. The colour is read at that moment, so
    // it has to be set before the rebuild. Corners go bottom-left, top-left, top-right,
    // bottom-right.
    void BuildMesh(MeshBuilder& vh) override {
        for (int i = 0; i < 2; ++i) {
            // The first quad spans x 0 to 5 and the second 10 to 15, so a vertex's position tells
            // which quad it belongs to.
            float x = static_cast<float>(i) * 10;
            vh.AddUIVertexQuad(
                {UIVertex{{x, 0, 0}, color, {0, 0, 0, 0}}, UIVertex{{x, 5, 0}, color, {0, 1, 0, 0}},
                 UIVertex{{x + 5, 5, 0}, color, {1, 1, 0, 0}}, UIVertex{{x + 5, 0, 0}, color, {1, 0, 0, 0}}});
        }
    }
};

}  // namespace

TEST(GraphicTest, ACustomGraphicRebuildsItsMeshWhenDirty) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Particles");
    auto* g = o->AddComponent<TwoQuads>();
    g->color = {1, 0, 0, 0.5f};
    const MeshBuilder& mesh = g->Rebuild();
    // Two quads of four vertices give 8, and two triangles for each quad give 2 x 6 = 12 indices.
    EXPECT_EQ(mesh.currentVertCount(), 8);
    EXPECT_EQ(mesh.currentIndexCount(), 12);
    // Vertex 6 is the third corner of the second quad: x = 10 + 5 = 15, y = 5.
    EXPECT_EQ(mesh.vertices()[6].position, Vector3(15, 5, 0));
    EXPECT_EQ(mesh.vertices()[6].color, (Color{1, 0, 0, 0.5f}));
    // Rebuilding clears the dirty flag, and MarkMeshDirty sets it again without building anything
    // itself.
    EXPECT_FALSE(g->verticesDirty());
    g->MarkMeshDirty();
    EXPECT_TRUE(g->verticesDirty());
}

TEST(GraphicTest, AFilledImageCoversItsFraction) {
    Engine engine;
    RegisterUiTypes(engine.registry());
    SceneObject* o = engine.CreateObject("Bar");
    auto* image = o->AddComponent<Image>();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    // Values above 1 are cut to 1, so the getter doesn't give back 1.5.
    image->set_fillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    image->set_fillAmount(0.25f);
    // Without a rect transform the rectangle is empty: the quad spans x 0..0; check the UVs.
    const MeshBuilder& mesh = image->Rebuild();
    ASSERT_EQ(mesh.currentVertCount(), 4);
    // Vertex 2 is on the right edge of the quad, where a quarter fill stops the texture at u =
    // 0.25.
    EXPECT_FLOAT_EQ(mesh.vertices()[2].uv0.x, 0.25f);
    // An empty fill gives no quad at all, not one of zero width.
    image->set_fillAmount(0);
    EXPECT_EQ(image->Rebuild().currentVertCount(), 0);
}

TEST(GraphicTest, CanvasGroupsMultiplyAlphaAndStopAtOneThatIgnoresItsParents) {
    Engine engine;
    SceneObject* a = engine.CreateObject("A");
    SceneObject* b = engine.CreateObject("B");
    SceneObject* c = engine.CreateObject("C");
    // The chain is A over B over C. C has no group of its own, so its result comes entirely from
    // its ancestors.
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    auto* ga = a->AddComponent<CanvasGroup>();
    auto* gb = b->AddComponent<CanvasGroup>();
    ga->alpha = 0.5f;
    ga->interactable = false;
    gb->alpha = 0.5f;
    // The alphas multiply, 0.5 x 0.5 = 0.25, while a single non-interactable group, here A, is
    // enough to switch the result off.
    CanvasGroup::Combined all = CanvasGroup::Combine(c);
    EXPECT_FLOAT_EQ(all.alpha, 0.25f);
    EXPECT_FALSE(all.interactable);
    // B itself still counts but the walk ends there, so alpha is B's 0.5 and A's interactable =
    // false no longer applies.
    gb->ignoreParentGroups = true;
    CanvasGroup::Combined own = CanvasGroup::Combine(c);
    EXPECT_FLOAT_EQ(own.alpha, 0.5f);
    EXPECT_TRUE(own.interactable);
}

// Content 1000 high in a view 200 high leaves 800 units of travel. Position 1 is the top and 0 the
// bottom, so the content's y is (1 - position) x 800.
TEST(GraphicTest, AScrollViewMovesItsContentByNormalizedPosition) {
    testsupport::TempAssets assets;
    assets.Scene("List", R"({ "objects": [
      { "id": 1, "name": "View", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [300, 200] } },
          { "type": "ScrollRect", "fields": { "content": { "ref": 2, "component": "RectTransform" }, "horizontal": false } } ] },
      { "id": 2, "name": "Content", "parent": 1, "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "sizeDelta": [0, 1000] } } ] } ] })");
    Engine engine(EngineOptions{assets.root()});
    RegisterUiTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("List"));
    auto* scroll = engine.Find("View")->GetComponent<ScrollRect>();
    // The object's transform is returned as the base type. The cast gives null if the scene did
    // not make it a RectTransform, which the assertion below catches.
    auto* content = dynamic_cast<RectTransform*>(engine.Find("Content")->transform());
    ASSERT_TRUE(scroll && content);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // the top of the list shows
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v); });
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // Halfway gives (1 - 0.5) x 800 = 400.
    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3);
    // One report for each of the two assignments. Reading the position adds none.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NEAR(reported[1].y, 0.5f, 1e-4);
}
