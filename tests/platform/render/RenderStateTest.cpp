// Materials, shaders, renderers, render settings and sorting layers: state only.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
// Checks render objects loaded from small asset files that the fixture writes to a temporary
// folder. The assets come first, then the engine is made on that folder, and the render types are
// registered before the scene is loaded, because the scene names MeshRenderer by its type text.
// The tests then read the loaded objects through the engine, or through static calls such as
// Shader::Find and RenderSettings::fog. Each test that needs the scene builds its own fixture, so
// a color set on a material does not reach the next test.
struct RenderScene {
    testsupport::TempAssets assets;
    std::unique_ptr<Engine> engine;
    RenderScene() {
        assets.Resource("Shaders/Additive", R"({ "type": "Shader", "fields": {
            "name": "UI Extensions/Particles/Additive", "properties": ["_MainTex", "_TintColor"] } })");
        assets.Resource("Textures/Spark",
                        R"({ "type": "Texture", "fields": { "width": 64, "height": 32 } })");
        assets.Resource("Materials/Spark", R"({ "type": "Material", "fields": {
            "shader": { "asset": "Shaders/Additive" },
            "colors": [ { "name": "_Color", "value": [1, 0.5, 0, 1] } ],
            "floats": [ { "name": "_Glow", "value": 2 } ],
            "textures": [ { "name": "_MainTex", "value": { "asset": "Textures/Spark" } } ] } })");
        assets.Scene("Props", R"({ "objects": [
          { "id": 1, "name": "Coin", "components": [ { "type": "MeshRenderer", "fields": {
              "sharedMaterial": { "asset": "Materials/Spark" }, "sortingLayerName": "Front", "sortingOrder": 3 } } ] } ] })");
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        RegisterRenderTypes(engine->registry());
        EXPECT_TRUE(engine->LoadScene("Props"));
    }
};
}  // namespace

TEST(RenderStateTest, MaterialsHoldTheirPropertiesAndShadersAreFoundByName) {
    RenderScene s;
    Material* m = s.engine->resources().Load<Material>("Materials/Spark");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glow"), 2);
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture()->width, 64);
    EXPECT_TRUE(m->HasProperty("_TintColor"));  // declared by the shader
    EXPECT_FALSE(m->HasProperty("_Missing"));

    Shader* additive = Shader::Find("UI Extensions/Particles/Additive");
    ASSERT_NE(additive, nullptr);
    // Find gives the very object that the material's asset reference resolves to, not a second
    // copy loaded under the shader's name.
    EXPECT_EQ(additive, m->shader.Lock());
    EXPECT_EQ(Shader::Find("Nope"), nullptr);
    Material* made = Material::Create(additive);
    EXPECT_TRUE(made->HasProperty("_MainTex"));
    // A property the shader declares can still be unset: HasProperty is true for _MainTex while
    // the texture is null until the setter runs.
    EXPECT_EQ(made->mainTexture(), nullptr);
    made->set_mainTexture(Texture::whiteTexture());
    EXPECT_EQ(made->mainTexture(), Texture::whiteTexture());
}

TEST(RenderStateTest, ARendererCopiesItsMaterialOnFirstUse) {
    RenderScene s;
    auto* r = s.engine->Find("Coin")->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    Material* shared = r->sharedMaterial.Lock();
    // The first call makes the renderer's own copy and later calls return that same copy, so the
    // black set below stays out of the shared material.
    Material* own = r->material();
    ASSERT_TRUE(shared && own);
    EXPECT_NE(shared, own);
    own->set_color(Color::Black());
    EXPECT_EQ(shared->color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(r->material(), own);
    // The layers are set after the scene was loaded with the name "Front"; its value is its index
    // in this list, 2. An unknown name gives 0, the same value as "Default".
    SortingLayer::SetLayers({"Default", "Back", "Front"});
    EXPECT_EQ(r->sortingLayerValue(), 2);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Unknown"), 0);
}

TEST(RenderStateTest, RenderSettingsAreStateOfTheCurrentEngine) {
    {
        Engine engine;
        EXPECT_FALSE(RenderSettings::fog());
        RenderSettings::set_fog(true);
        RenderSettings::set_fogColor({0.1f, 0.2f, 0.3f, 1});
        RenderSettings::set_ambientLight(Color::White());
        EXPECT_TRUE(RenderSettings::fog());
        EXPECT_EQ(RenderSettings::fogColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
        EXPECT_EQ(RenderSettings::ambientLight(), Color::White());
    }
    Engine next;  // a new engine starts from the defaults
    EXPECT_FALSE(RenderSettings::fog());
}
