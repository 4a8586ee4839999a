#pragma once
// Registration of the game's purchase grant.

namespace platform {
class ComponentRegistry;
}

// Once per registry.
void RegisterGamePurchaseTypes(platform::ComponentRegistry& registry);
