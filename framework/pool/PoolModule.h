#pragma once
// Registration of the pool module's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::PoolSystem {

// Registers PoolManager. Once per registry.
void RegisterPoolTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::PoolSystem
