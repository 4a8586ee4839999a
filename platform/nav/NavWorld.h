#pragma once
// The current engine's navigation: one navigation mesh (Recast) built from the
// enabled surfaces, a query object and a crowd (Detour) holding the enabled
// agents. Each frame (a frame system) the crowd steps by scaled time and the
// agents' objects follow. Reached through Engine::Module<NavWorld>(); main
// thread only. Everything is allocated at build time, nothing per frame.

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"

namespace platform {

class NavMeshAgent;
class NavMeshSurface;

class NavWorld final : public EngineModule, public FrameSystem {
public:
    static constexpr int kMaxAgents = 256;

    explicit NavWorld(Engine& engine);
    ~NavWorld() override;
    static NavWorld& Current() { return Engine::Require().Module<NavWorld>(); }

    void AddSurface(NavMeshSurface* surface);
    void RemoveSurface(NavMeshSurface* surface);
    bool Build(const NavMeshSurface& settings);
    bool hasNavMesh() const;
    // Walkable polygons of the mesh (0 without one).
    int polygonCount() const;

    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetMoveTarget(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vector3 Velocity(const NavMeshAgent& agent) const;
    // The nearest point of the mesh within `range` (per axis), or false.
    bool SamplePosition(const Vector3& point, Vector3& onMesh, float range = 2) const;

    void Tick() override;

    struct Impl;

private:
    void Place(NavMeshAgent& agent);
    Engine& m_engine;
    std::vector<NavMeshSurface*> m_surfaces;  // enable order
    std::vector<NavMeshAgent*> m_agents;      // enable order
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
