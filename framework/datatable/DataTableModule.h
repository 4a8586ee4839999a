#pragma once
// Registration of the data-table module's asset and component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::DataTableSystem::SoTableSystem {

// Registers the sample table EnemyTable.
// Once per registry. A game's own tables register themselves the same way
// (registry.Register<MyTable>("MyTable")).
void RegisterDataTableTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::DataTableSystem::SoTableSystem
