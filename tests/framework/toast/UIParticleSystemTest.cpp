// The UI particle graphic: set-up over the particle system, the mesh of one
// quad per particle (size, rotation, texture-sheet frames) and its own
// simulation on unscaled time.

#include <gtest/gtest.h>

#include <memory>

#include "framework/toast/ToastModule.h"
#include "framework/toast/UIParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Shader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TempAssets.h"

namespace Morvane::UI {
namespace {

using platform::ParticleSystem;
using platform::Vector3;

// Gives each test an engine with the toast types, a shader for the graphic's default material and
// a canvas to draw under. The test then configures a particle system while its object is inactive,
// adds the graphic, activates the object and reads the mesh that Rebuild returns.
class UIParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Resource(
            "Shaders/UI Additive",
            R"({"type": "Shader", "fields": {"name": "UI Extensions/Particles/Additive", "properties": ["_MainTex"]}})");
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        ToastSystem::RegisterToastTypes(engine->registry());
        engine->LoadEmptyScene("Main");
        canvasObject = engine->CreateObject("Canvas");
        canvasObject->AddComponent<platform::RectTransform>();
        canvasObject->AddComponent<platform::Canvas>();
    }
    void TearDown() override {
        engine.reset();
        // The time scale is static, and one test leaves it at 0.
        platform::Time::set_timeScale(1);
    }
    // An inactive object with a particle system and its renderer, for the test to set up.
    ParticleSystem* MakeSystem(platform::SceneObject*& object) {
        object = engine->CreateObject("Effect");
        // While the object is inactive the start-up of its components waits, so a test can still
        // change the system and add the graphic. SetActive(true) then starts them with the final
        // values.
        object->SetActive(false);
        object->AddComponent<platform::RectTransform>()->SetParent(canvasObject->transform(), false);
        auto* system = object->AddComponent<ParticleSystem>();
        // With no emission over time, particles come only from Emit calls, which keeps the counts
        // in the tests exact. A test that wants a stream sets a rate itself.
        system->emission.rateOverTime = 0;
        object->AddComponent<platform::ParticleSystemRenderer>();
        return system;
    }

    testsupport::TempAssets assets;
    std::unique_ptr<platform::Engine> engine;
    platform::SceneObject* canvasObject = nullptr;
};

TEST_F(UIParticleSystemTest, InitialisationCapsTheSystemAndTakesOverItsDrawing) {
    platform::SceneObject* object;
    ParticleSystem* system = MakeSystem(object);
    // A count above the cap and a scaling mode other than the expected one, so that both checks
    // below show a change made by the graphic.
    system->main.maxParticles = 20000;
    system->main.scalingMode = platform::ParticleSystemScalingMode::Local;
    auto* graphic = object->AddComponent<UIParticleSystem>();
    object->SetActive(true);
    EXPECT_EQ(system->main.maxParticles, UIParticleSystem::kMaxParticles);
    EXPECT_EQ(system->main.scalingMode, platform::ParticleSystemScalingMode::Hierarchy);
    // The system's own renderer is switched off because the graphic draws the particles now;
    // otherwise they would be drawn twice.
    EXPECT_FALSE(object->GetComponent<platform::ParticleSystemRenderer>()->enabled());
    ASSERT_NE(graphic->material(), nullptr);
    EXPECT_EQ(graphic->material()->shader.Lock()->shaderNameOrFile(), UIParticleSystem::kDefaultShader);
    // A material without a texture draws with the white texture.
    EXPECT_EQ(graphic->mainTexture(), platform::Texture::whiteTexture());
    EXPECT_TRUE(graphic->enabled());
}

TEST_F(UIParticleSystemTest, WithoutAParticleSystemTheGraphicDisablesItself) {
    // This object is active from the start, so the graphic sets itself up while it is being added
    // and its state can be read at once.
    auto* object = engine->CreateObject("Lonely");
    auto* graphic = object->AddComponent<UIParticleSystem>();
    EXPECT_FALSE(graphic->enabled());
}

TEST_F(UIParticleSystemTest, OneQuadPerParticleAroundItsPositionInItsColour) {
    platform::SceneObject* object;
    ParticleSystem* system = MakeSystem(object);
    // Size 10 puts the corners 5 to each side of the particle's position.
    system->main.startSize = 10;
    system->main.startColor = {1, 0, 0, 0.5f};
    auto* graphic = object->AddComponent<UIParticleSystem>();
    object->SetActive(true);
    system->Emit(3);
    const platform::MeshBuilder& mesh = graphic->Rebuild(true);
    // Three particles with four corners each make 12 vertices, and two triangles per quad make 3 *
    // 6 = 18 indices.
    ASSERT_EQ(mesh.currentVertCount(), 12);
    EXPECT_EQ(mesh.currentIndexCount(), 18);
    const Vector3 p = system->particles()[0].position;
    const auto& v = mesh.vertices();
    // The corners run from bottom left over top left and top right to bottom right. Adding -p.z
    // cancels the particle's depth, so every corner lies in the plane z = 0 of the canvas.
    EXPECT_EQ(v[0].position, p + Vector3(-5, -5, -p.z));
    EXPECT_EQ(v[1].position, p + Vector3(-5, 5, -p.z));
    EXPECT_EQ(v[2].position, p + Vector3(5, 5, -p.z));
    EXPECT_EQ(v[3].position, p + Vector3(5, -5, -p.z));
    // Without a texture sheet the quad spans the whole texture, from (0, 0) at the first corner to
    // (1, 1) at the opposite one.
    EXPECT_EQ(v[0].uv0, platform::Vector4(0, 0, 0, 0));
    EXPECT_EQ(v[2].uv0, platform::Vector4(1, 1, 0, 0));
    for (const auto& vertex : v) EXPECT_EQ(vertex.color, (platform::Color{1, 0, 0, 0.5f}));

    // An inactive object draws nothing.
    object->SetActive(false);
    EXPECT_EQ(graphic->Rebuild(true).currentVertCount(), 0);
}

TEST_F(UIParticleSystemTest, RotatedParticleTurnsItsQuadClockwise) {
    platform::SceneObject* object;
    ParticleSystem* system = MakeSystem(object);
    system->main.startSize = 2;
    system->main.startRotation = 90;
    // Without speed the particle does not drift, and the expected corners are counted from the
    // origin. Size 2 makes each half side 1 long.
    system->main.startSpeed = 0;
    auto* graphic = object->AddComponent<UIParticleSystem>();
    object->SetActive(true);
    system->Emit(1);
    const auto& v = graphic->Rebuild(true).vertices();
    ASSERT_EQ(v.size(), 4u);
    // right = (0, -1), up = (1, 0): the first corner P - right - up.
    EXPECT_NEAR(v[0].position.x, -1, 1e-5);
    EXPECT_NEAR(v[0].position.y, 1, 1e-5);
    // The opposite corner is P + right + up = (1, -1). Unrotated it would be (1, 1), so the quad
    // has made a quarter turn clockwise.
    EXPECT_NEAR(v[2].position.x, 1, 1e-5);
    EXPECT_NEAR(v[2].position.y, -1, 1e-5);
}

TEST_F(UIParticleSystemTest, TextureSheetFramesCountFromTheTopLeftTile) {
    platform::SceneObject* object;
    ParticleSystem* system = MakeSystem(object);
    // With a lifetime of 1 the remaining lifetime is simply 1 minus the fraction that is gone.
    system->main.startLifetime = 1;
    system->main.startSpeed = 0;
    system->textureSheetAnimation.enabled = true;
    // Two by two tiles make four frames, each lasting a quarter of the lifetime. An age of 0.3
    // gives 0.3 * 4 = 1.2, so frame 1, the top right tile; 0.6 gives 2.4, so frame 2, the bottom
    // left. As v grows upwards, the top row covers v from 0.5 to 1.
    system->textureSheetAnimation.numTilesX = 2;
    system->textureSheetAnimation.numTilesY = 2;
    auto* graphic = object->AddComponent<UIParticleSystem>();
    object->SetActive(true);
    system->Emit(1);
    struct Case {
        float age;             // fraction of the lifetime gone
        platform::Vector4 uv;  // x, y, z, w of the frame
    } cases[] = {{0.0f, {0, 0.5f, 0.5f, 1}},
                 {0.3f, {0.5f, 0.5f, 1, 1}},
                 {0.6f, {0, 0, 0.5f, 0.5f}},
                 {0.9f, {0.5f, 0, 1, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        // The age is written straight into the particle and no frame is run, so each case has its
        // exact age and the same particle serves them all.
        const_cast<platform::Particle&>(system->particles()[0]).remainingLifetime = 1 - c.age;
        const auto& v = graphic->Rebuild(true).vertices();
        ASSERT_EQ(v.size(), 4u);
        // The first corner carries the lower left of the tile (x, y) and the third the upper right
        // (z, w); these two fix the whole rectangle.
        EXPECT_NEAR(v[0].uv0.x, c.uv.x, 1e-5);
        EXPECT_NEAR(v[0].uv0.y, c.uv.y, 1e-5);
        EXPECT_NEAR(v[2].uv0.x, c.uv.z, 1e-5);
        EXPECT_NEAR(v[2].uv0.y, c.uv.w, 1e-5);
    }
}

TEST_F(UIParticleSystemTest, SimulatesOnUnscaledTimeAndKeepsItsSetUpFromFrameToFrame) {
    platform::SceneObject* object;
    ParticleSystem* system = MakeSystem(object);
    // Replaces the rate of 0 from MakeSystem, since this test needs particles that appear as time
    // passes.
    system->emission.rateOverTime = 30;
    auto* graphic = object->AddComponent<UIParticleSystem>();
    object->SetActive(true);
    // On scaled time nothing would be emitted now, so any particles after these frames come from
    // unscaled time. More than 5 is a loose bound that does not depend on the exact frame length.
    platform::Time::set_timeScale(0);
    engine->RunFrames(30);
    EXPECT_GT(system->particleCount(), 5);
    EXPECT_EQ(graphic->Rebuild().currentVertCount(), 4 * system->particleCount());
    // A material without a texture is not taken for a changed one each frame.
    EXPECT_EQ(graphic->lookUpCount(), 1);

    // Another material: the graphic sets itself up again around it.
    auto* other = platform::Material::Create(platform::Shader::Find(UIParticleSystem::kDefaultShader));
    // The change is noticed in the next frame, not in the setter's check here: after RunFrame the
    // look-up count has gone from 1 to 2 and the new material is the one in use.
    graphic->set_material(other);
    engine->RunFrame();
    EXPECT_EQ(graphic->lookUpCount(), 2);
    EXPECT_EQ(graphic->currentMaterialUsed(), other);
}

TEST_F(UIParticleSystemTest, StopClearsPauseKeepsAndRenderersTakeTheGraphicsMaterial) {
    platform::SceneObject* object;
    ParticleSystem* system = MakeSystem(object);
    auto* graphic = object->AddComponent<UIParticleSystem>();
    object->SetActive(true);
    graphic->StartParticleEmission();
    // The emission rate is 0, so these four are all there is. Pausing keeps them but ends the
    // emission, and stopping then removes them.
    system->Emit(4);
    graphic->PauseParticleEmission();
    EXPECT_EQ(system->particleCount(), 4);
    EXPECT_FALSE(system->isEmitting());
    graphic->StopParticleEmission();
    EXPECT_EQ(system->particleCount(), 0);

    platform::SceneObject* childObject;
    MakeSystem(childObject);
    // MakeSystem puts each object under the canvas; the second one is moved below the first so
    // that the call that includes children reaches it.
    childObject->transform()->SetParent(object->transform(), false);
    auto* childGraphic = childObject->AddComponent<UIParticleSystem>();
    childObject->SetActive(true);
    // A material of its own, without a shader, so that the child's renderer can be told apart from
    // its parent's.
    auto* childMaterial = platform::Material::Create(nullptr);
    childGraphic->set_material(childMaterial);
    // Each renderer receives the material of the graphic on its own object; the parent's material
    // is not handed down to the child.
    graphic->SetPsRendererMaterialAsUIPsRendererMaterialIncludeChild();
    EXPECT_EQ(object->GetComponent<platform::ParticleSystemRenderer>()->sharedMaterial.Lock(),
              graphic->material());
    EXPECT_EQ(childObject->GetComponent<platform::ParticleSystemRenderer>()->sharedMaterial.Lock(),
              childMaterial);
}

}  // namespace
}  // namespace Morvane::UI
