/*
 * Enters three component types in a registry under their names, along with a "Rebuild" method that
 * ignores its argument and calls SplineComputer::Rebuild.
 */
#include "platform/spline/SplineTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/spline/Node.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

namespace platform {

void RegisterSplineTypes(ComponentRegistry& registry) {
    // Has to stay ahead of the registrations, so that a repeat call leaves before entering
    // anything twice.
    if (!registry.MarkModuleRegistered("spline")) return;
    registry.Register<SplineComputer>("SplineComputer");
    registry.Register<Node>("Node");
    registry.Register<SplineFollower>("SplineFollower");
    registry.Method<SplineComputer>("Rebuild",
                                    std::function<void(SplineComputer&, const DynamicValue&)>(
                                        [](SplineComputer& s, const DynamicValue&) { s.Rebuild(); }));
}

}  // namespace platform
