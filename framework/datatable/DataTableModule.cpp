/*
 * Makes the sample table type known to a registry by name.
 */
#include "framework/datatable/DataTableModule.h"

#include "framework/datatable/EnemyTable.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::DataTableSystem::SoTableSystem {

void RegisterDataTableTypes(platform::ComponentRegistry& registry) {
    // The module name marks the registry, so repeated calls do nothing.
    if (!registry.MarkModuleRegistered("framework_datatable")) return;
    registry.Register<EnemyTable>("EnemyTable");
}

}  // namespace Morvane::DataTableSystem::SoTableSystem
