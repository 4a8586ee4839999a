#pragma once
// A navigation surface: the solid colliders on its object and below it (of
// `layerMask`, triggers left out) are the walkable geometry; building turns
// them into the navigation mesh that agents walk on. Spheres and capsules
// count as their bounding boxes. The mesh is built at start (when
// `buildOnStart`) and again on every BuildNavMesh call; agents keep their
// destinations across a rebuild. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace platform {

class NavMeshSurface : public Behaviour {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;
    float agentSlope = 45;  // degrees
    float voxelSize = 0;    // 0: a third of the agent radius
    std::int32_t layerMask = -1;
    bool buildOnStart = true;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Builds the navigation mesh from every enabled surface's geometry now,
    // with this surface's settings. False (logged) when nothing walkable came out.
    bool BuildNavMesh();
};

}  // namespace platform
