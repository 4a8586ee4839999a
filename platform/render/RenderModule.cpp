/*
 * Keeps the render module tied to its engine: construction registers it as a frame system,
 * destruction takes it off again, and each Tick hands one delta time to the listed particle
 * systems in order. The system list holds plain pointers it does not own, while adopted materials
 * are owned here.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

RenderModule::RenderModule(Engine& engine) : m_engine(engine) {
    m_particleSystems.reserve(64);
    m_engine.AddFrameSystem(this);
}

RenderModule::~RenderModule() {
    m_engine.RemoveFrameSystem(this);
}

RenderModule& RenderModule::Current() {
    return Engine::Require().Module<RenderModule>();
}

Material* RenderModule::Adopt(std::unique_ptr<Material> material) {
    m_materials.push_back(std::move(material));
    // Stays valid as the list grows, since only the unique_ptr moves, not the material.
    return m_materials.back().get();
}

void RenderModule::Add(ParticleSystem* system) {
    // A second Add changes nothing, so no system advances twice in a frame.
    if (std::find(m_particleSystems.begin(), m_particleSystems.end(), system) == m_particleSystems.end())
        m_particleSystems.push_back(system);
}

void RenderModule::Remove(ParticleSystem* system) {
    std::erase(m_particleSystems, system);
}

void RenderModule::Tick() {
    const float dt = Time::deltaTime();
    // A system may stop or be removed by another's callback: walk by index.
    for (std::size_t i = 0; i < m_particleSystems.size(); ++i) m_particleSystems[i]->AdvanceFrame(dt);
}

}  // namespace platform
