/*
 * Once a frame this code simulates the particle system, marks the graphic dirty, and on a rebuild
 * turns the live particles into one quad each. Awake runs Initialize, which looks up the system,
 * settles the material and sizes the particle buffer. Step, called from Update or LateUpdate
 * depending on fixedTime, drives the simulation and watches for a changed texture or shader. A
 * change is handled by resetting pSystem and calling Initialize again, because an empty pSystem is
 * what makes it redo the whole set-up. BuildMesh relies on the buffer and tile sizes Initialize
 * left behind.
 */
#include "framework/toast/UIParticleSystem.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"

namespace Morvane::UI {

using platform::ParticleSystem;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

void UIParticleSystem::Fields(platform::FieldVisitor& v) {
    platform::MaskedGraphic::Fields(v);
    v("fixedTime", fixedTime);
    v("use3dRotation", use3dRotation);
}

void UIParticleSystem::Awake() {
    if (!Initialize()) set_enabled(false);
}

bool UIParticleSystem::Initialize() {
    // Set before the lookup can fail. BuildMesh uses m_transform without a null check and gets
    // that far only with a pSystem, which is assigned further down here.
    if (!m_transform) m_transform = transform();
    ParticleSystem* system = pSystem.Lock();
    if (!system) {
        system = GetComponent<ParticleSystem>();
        if (!system) return false;
        ++m_lookUpCount;
        pSystem = system;
        if (system->main.maxParticles > kMaxParticles) system->main.maxParticles = kMaxParticles;
        // Only this graphic draws the particles.
        pRenderer = GetComponent<platform::ParticleSystemRenderer>();
        if (platform::ParticleSystemRenderer* renderer = pRenderer.Lock()) renderer->set_enabled(false);
        // A material that is already set is kept. If the default shader is not found either, there
        // is none, and currentTexture stays empty.
        if (!material())
            if (platform::Shader* shader = platform::Shader::Find(kDefaultShader))
                set_material(platform::Material::Create(shader));
        currentMaterial = material();
        m_hasMainTex = false;
        m_sourceTexture.Reset();
        currentTexture.Reset();
        if (platform::Material* m = currentMaterial.Lock(); m && m->HasProperty("_MainTex")) {
            m_hasMainTex = true;
            m_sourceTexture = m->mainTexture();
            currentTexture = m->mainTexture() ? m->mainTexture() : platform::Texture::whiteTexture();
        }
        set_material(currentMaterial.Lock());
        system->main.scalingMode = platform::ParticleSystemScalingMode::Hierarchy;
        // Emptied so that the resize below runs again with the current maxParticles; on a call
        // that finds pSystem still set, the buffer keeps its size.
        particles.clear();
    }
    // The buffer size limits how many particles BuildMesh can fetch. A negative maximum is raised
    // to 0 first, as the cast would turn it into a huge size.
    if (particles.empty()) particles.resize(static_cast<std::size_t>(std::max(system->main.maxParticles, 0)));
    imageUV = {0, 0, 1, 1};
    const auto& sheet = system->textureSheetAnimation;
    // Both tile counts must be positive or the divisions below would fail. A 4 by 2 sheet gives 8
    // frames of 0.25 by 0.5; a frame count of 0 tells BuildMesh to use the whole texture.
    if (sheet.enabled && sheet.numTilesX > 0 && sheet.numTilesY > 0) {
        textureSheetAnimationFrames = sheet.numTilesX * sheet.numTilesY;
        textureSheetAnimationFrameSize = {1.0f / static_cast<float>(sheet.numTilesX),
                                          1.0f / static_cast<float>(sheet.numTilesY)};
    } else {
        textureSheetAnimationFrames = 0;
        textureSheetAnimationFrameSize = {0, 0};
    }
    return true;
}

void UIParticleSystem::Step() {
    ParticleSystem* system = pSystem.Lock();
    if (!system) return;
    system->Simulate(platform::Time::unscaledDeltaTime(), false, false, true);
    MarkAllDirty();
    platform::Material* remembered = currentMaterial.Lock();
    platform::Material* now = material();
    // Compared with the material's own texture, not with the white stand-in,
    // so a material without a texture does not look changed every frame.
    const bool textureChanged =
        remembered && m_hasMainTex && remembered->mainTexture() != m_sourceTexture.Lock();
    const bool shaderChanged = remembered && now && now->shader.Lock() != remembered->shader.Lock();
    if (textureChanged || shaderChanged) {
        // Without the reset Initialize would find the system cached and skip reading the material
        // and its texture again.
        pSystem.Reset();
        Initialize();
    }
}

void UIParticleSystem::Update() {
    if (!fixedTime) Step();
}

void UIParticleSystem::LateUpdate() {
    if (fixedTime) Step();
    ReinitialiseWhenMaterialChanged();
}

// Compares material identity, so it catches a different material object, while the texture test in
// Step catches a new texture inside the same one.
void UIParticleSystem::ReinitialiseWhenMaterialChanged() {
    if (material() == currentMaterial.Lock()) return;
    pSystem.Reset();
    Initialize();
}

void UIParticleSystem::OnDestroy() {
    currentMaterial.Reset();
    currentTexture.Reset();
    m_sourceTexture.Reset();
}

void UIParticleSystem::StartParticleEmission() {
    if (ParticleSystem* system = pSystem.Lock()) system->Play();
}

void UIParticleSystem::StopParticleEmission() {
    if (ParticleSystem* system = pSystem.Lock())
        system->Stop(false, platform::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void UIParticleSystem::PauseParticleEmission() {
    if (ParticleSystem* system = pSystem.Lock())
        system->Stop(false, platform::ParticleSystemStopBehavior::StopEmitting);
}

void UIParticleSystem::SetPsRendererMaterialAsUIPsRendererMaterial() {
    if (platform::ParticleSystemRenderer* renderer = pRenderer.Lock()) renderer->sharedMaterial = material();
}

void UIParticleSystem::SetPsRendererMaterialAsUIPsRendererMaterialIncludeChild() {
    SetPsRendererMaterialAsUIPsRendererMaterial();
    // Each child's renderer gets the material of that child's own graphic, not of this one.
    for (platform::Transform* child : transform()->children()) {
        platform::SceneObject* o = child->gameObject();
        auto* renderer = o->GetComponent<platform::ParticleSystemRenderer>();
        auto* graphic = o->GetComponent<UIParticleSystem>();
        if (renderer && graphic) renderer->sharedMaterial = graphic->material();
    }
}

void UIParticleSystem::BuildMesh(platform::MeshBuilder& vh) {
    vh.Clear();
    if (!gameObject()->activeInTree()) return;
    ParticleSystem* system = pSystem.Lock();
    if (!system) return;
    // Done once, on the first build that has an active object and a system. Repeating it would
    // clear particles started later through StartParticleEmission.
    if (!isInitialised) {
        if (!system->main.playOnAwake)
            system->Stop(false, platform::ParticleSystemStopBehavior::StopEmittingAndClear);
        isInitialised = true;
    }
    const auto& main = system->main;
    const auto& sheet = system->textureSheetAnimation;
    const platform::Canvas* c = canvas();
    // With no canvas, or a scale of 0, the factor is 1, which keeps the division below defined.
    const float scaleFactor = (c && c->scaleFactor != 0) ? c->scaleFactor : 1.0f;
    const bool local = main.simulationSpace == platform::ParticleSystemSimulationSpace::Local;
    const bool shapeScaling = main.scalingMode == platform::ParticleSystemScalingMode::Shape;

    // Entries from count onwards may be left from an earlier frame and must not be read.
    const int count = system->GetParticles(particles.data(), static_cast<int>(particles.size()));
    for (int i = 0; i < count; ++i) {
        const platform::Particle& particle = particles[static_cast<std::size_t>(i)];
        // Mesh vertices are relative to this transform, so positions not simulated in local space
        // are converted from world space.
        Vector3 position = local ? particle.position : m_transform->InverseTransformPoint(particle.position);
        if (shapeScaling) position /= scaleFactor;
        const float h = particle.GetCurrentSize(*system) * 0.5f;
        const platform::Color color = particle.GetCurrentColor(*system);
        // The quad is one scratch array reused for every particle, so colour, texture coordinates
        // and position must all be written anew each time round.
        for (platform::UIVertex& v : quad) v.color = color;

        Vector4 uv = imageUV;
        if (sheet.enabled && textureSheetAnimationFrames > 0) {
            // The share of life left: 1 at birth, 0 at death. A start lifetime of 0 counts as
            // dead, giving age 1 instead of a division by zero.
            const float life =
                particle.startLifetime > 0 ? particle.remainingLifetime / particle.startLifetime : 0;
            const float age = 1 - life;
            const auto& curve = sheet.frameOverTime;
            float progress;
            // The first source that is filled wins: minimum curve, curve, positive constant, plain
            // age. A constant of 1 with a quarter of life left gives 0.75, the same as the age.
            if (curve.curveMin.length() > 0)
                progress = curve.curveMin.Evaluate(age);
            else if (curve.curve.length() > 0)
                progress = curve.curve.Evaluate(age);
            else if (curve.constant > 0)
                progress = curve.constant - life;
            else
                progress = age;
            const float t = progress * sheet.cycleCount;
            // Keeps the fraction within the current cycle: 0.75 over 3 cycles is 2.25, so 0.25.
            // Floor also lifts negative values, -0.2 becoming 0.8, and an exact 1 wraps to the
            // first frame.
            progress = t - std::floor(t);
            int frame = 0;
            // On a 4 by 2 sheet with progress 0.6, row 1 gives floor(2.4) + 4 = frame 6, while the
            // whole sheet gives floor(4.8) = frame 4.
            if (sheet.animation == platform::ParticleSystemAnimationType::SingleRow)
                frame = static_cast<int>(std::floor(progress * static_cast<float>(sheet.numTilesX))) +
                        sheet.rowIndex * sheet.numTilesX;
            else if (sheet.animation == platform::ParticleSystemAnimationType::WholeSheet)
                frame =
                    static_cast<int>(std::floor(progress * static_cast<float>(textureSheetAnimationFrames)));
            // Brings a row index beyond the sheet back into range. The remainder keeps the sign of
            // a negative frame, hence the correction: -1 of 8 becomes 7.
            frame %= textureSheetAnimationFrames;
            if (frame < 0) frame += textureSheetAnimationFrames;
            const float w = textureSheetAnimationFrameSize.x;
            const float fh = textureSheetAnimationFrameSize.y;
            uv.x = static_cast<float>(frame % sheet.numTilesX) * w;
            uv.z = uv.x + w;
            // Frame 0 is the top-left tile and rows count downwards, as the
            // particle system's own sheet animation reads the texture.
            const int row = frame / sheet.numTilesX;
            // Texture v grows upwards, so the row is flipped. Frame 6 of a 4 by 2 sheet is column
            // 2, row 1: u runs from 0.5 to 0.75 and v from 0 to 0.5.
            uv.y = 1 - static_cast<float>(row + 1) * fh;
            uv.w = uv.y + fh;
        }
        // Corners go bottom left, top left, top right, bottom right. Both corner arrays below use
        // the same order; changing one alone would twist the image.
        quad[0].uv0 = {uv.x, uv.y, 0, 0};
        quad[1].uv0 = {uv.x, uv.w, 0, 0};
        quad[2].uv0 = {uv.z, uv.w, 0, 0};
        quad[3].uv0 = {uv.z, uv.y, 0, 0};

        const float rotation = particle.rotation;
        if (rotation != 0 && use3dRotation) {
            const platform::Quaternion q = platform::Math::Euler(particle.rotation3D);
            const Vector3 corners[4] = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
            for (int k = 0; k < 4; ++k)
                quad[static_cast<std::size_t>(k)].position = position + q * corners[k];
        } else {
            Vector2 right{h, 0};
            Vector2 up{0, h};
            if (rotation != 0) {
                // The minus sign makes positive degrees turn clockwise. At 90, right becomes (0,
                // -h) and up becomes (h, 0), so the top left corner moves to the top right.
                const float t = -rotation * platform::Math::Deg2Rad;
                const float t90 = t + 90 * platform::Math::Deg2Rad;
                right = Vector2{std::cos(t), std::sin(t)} * h;
                up = Vector2{std::cos(t90), std::sin(t90)} * h;
            }
            const Vector2 p{position.x, position.y};
            const Vector2 corners[4] = {p - right - up, p - right + up, p + right + up, p + right - up};
            for (int k = 0; k < 4; ++k)
                quad[static_cast<std::size_t>(k)].position = Vector3{corners[k].x, corners[k].y, 0};
        }
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace Morvane::UI
