/*
 * Adds the pool manager to a component registry under a fixed name, doing nothing when the
 * module's mark is already set.
 */
#include "framework/pool/PoolModule.h"

#include "framework/pool/PoolManager.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::PoolSystem {

void RegisterPoolTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("framework_pool")) return;
    registry.Register<PoolManager>("PoolManager");
}

}  // namespace Morvane::PoolSystem
