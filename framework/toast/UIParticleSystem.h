#pragma once
// A UI graphic that draws the particles of the particle system on its own
// object into the canvas mesh, so particle effects sort with the UI. It
// advances the system itself on unscaled time and switches the system's own
// renderer off. Disables itself when its object has no particle system.
// Main thread only.

#include <array>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Graphic.h"

namespace Morvane::UI {

class UIParticleSystem : public platform::MaskedGraphic {
public:
    static constexpr int kMaxParticles = 14000;
    static constexpr const char* kDefaultShader = "UI Extensions/Particles/Additive";

    // --- engine data ---
    bool fixedTime = true;  // advance after each frame (true) or during it (false)
    bool use3dRotation = false;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    platform::Texture* mainTexture() const override { return currentTexture.Lock(); }

    void StartParticleEmission();
    // Stops and clears the live particles.
    void StopParticleEmission();
    // Stops emitting and keeps the live particles.
    void PauseParticleEmission();
    void SetPsRendererMaterialAsUIPsRendererMaterial();
    // Also for every direct child with both a particle renderer and a UI particle graphic.
    void SetPsRendererMaterialAsUIPsRendererMaterialIncludeChild();

    platform::ParticleSystem* particleSystem() const { return pSystem.Lock(); }
    platform::Material* currentMaterialUsed() const { return currentMaterial.Lock(); }
    bool isInitialisedOnce() const { return isInitialised; }
    // How often the particle system was looked up (at creation, and again after a material change).
    int lookUpCount() const { return m_lookUpCount; }

protected:
    void BuildMesh(platform::MeshBuilder& vh) override;

private:
    bool Initialize();
    void Step();
    void ReinitialiseWhenMaterialChanged();

    platform::Transform* m_transform = nullptr;
    platform::Ref<platform::ParticleSystem> pSystem;
    platform::Ref<platform::ParticleSystemRenderer> pRenderer;
    std::vector<platform::Particle> particles;
    std::array<platform::UIVertex, 4> quad{};
    platform::Vector4 imageUV{0, 0, 1, 1};
    int textureSheetAnimationFrames = 0;
    platform::Vector2 textureSheetAnimationFrameSize{0, 0};
    bool isInitialised = false;
    platform::Ref<platform::Material> currentMaterial;
    platform::Ref<platform::Texture> currentTexture;
    // The material's own main texture when it was remembered (may be none,
    // where currentTexture holds the white stand-in).
    platform::Ref<platform::Texture> m_sourceTexture;
    bool m_hasMainTex = false;
    int m_lookUpCount = 0;
};

}  // namespace Morvane::UI
