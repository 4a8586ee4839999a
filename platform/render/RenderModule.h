#pragma once
// Per-engine render state: sorting layers, render settings, materials made at
// run time, and the ticking of particle systems. Reached through
// Engine::Module<RenderModule>(); main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"

namespace platform {

class Material;
class ParticleSystem;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettingsState {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
};

class RenderModule final : public EngineModule, public FrameSystem {
public:
    explicit RenderModule(Engine& engine);
    ~RenderModule() override;

    // The current engine's render state; throws when no engine exists.
    static RenderModule& Current();

    RenderSettingsState settings;
    // Sorting layer names, bottom first; "Default" is layer 0 unless replaced.
    std::vector<std::string> sortingLayers{"Default"};

    // Takes ownership of a material made at run time; it lives as long as the engine.
    Material* Adopt(std::unique_ptr<Material> material);

    // Particle systems register while enabled; they advance each frame.
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void Tick() override;

private:
    Engine& m_engine;
    std::vector<std::unique_ptr<Material>> m_materials;
    std::vector<ParticleSystem*> m_particleSystems;
};

}  // namespace platform
