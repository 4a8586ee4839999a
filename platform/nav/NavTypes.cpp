/*
 * Registers the navigation components with a registry and lets a surface's BuildNavMesh be called
 * by name.
 */
#include "platform/nav/NavTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

namespace platform {

void RegisterNavTypes(ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("nav")) return;
    registry.Register<NavMeshSurface>("NavMeshSurface");
    registry.Register<NavMeshAgent>("NavMeshAgent");
    // The argument is ignored, and a caller by name does not learn whether the build succeeded.
    registry.Method<NavMeshSurface>("BuildNavMesh",
                                    std::function<void(NavMeshSurface&, const DynamicValue&)>(
                                        [](NavMeshSurface& s, const DynamicValue&) { s.BuildNavMesh(); }));
}

}  // namespace platform
