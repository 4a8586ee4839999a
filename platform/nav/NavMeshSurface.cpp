/*
 * Keeps the surface on the NavWorld's list while enabled, and has the world build the mesh at
 * start or on request.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/nav/NavWorld.h"

namespace platform {

void NavMeshSurface::Fields(FieldVisitor& v) {
    v("agentRadius", agentRadius);
    v("agentHeight", agentHeight);
    v("agentClimb", agentClimb);
    v("agentSlope", agentSlope);
    v("voxelSize", voxelSize);
    v("layerMask", layerMask);
    v("buildOnStart", buildOnStart);
}

void NavMeshSurface::OnEnable() {
    NavWorld::Current().AddSurface(this);
}
void NavMeshSurface::OnDisable() {
    // The engine may already be gone here. Leaving the list does not rebuild the mesh.
    if (Engine* e = Engine::Current()) e->Module<NavWorld>().RemoveSurface(this);
}
void NavMeshSurface::Start() {
    if (buildOnStart) BuildNavMesh();
}
bool NavMeshSurface::BuildNavMesh() {
    return NavWorld::Current().Build(*this);
}

}  // namespace platform
