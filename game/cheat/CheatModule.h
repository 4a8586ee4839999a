#pragma once

namespace platform {
class ComponentRegistry;
}

namespace CheatSystem {

// The cheat tools' components, their setting and the methods engine data calls.
void RegisterCheatTypes(platform::ComponentRegistry& registry);

}  // namespace CheatSystem
