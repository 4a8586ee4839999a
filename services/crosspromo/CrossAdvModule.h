#pragma once
// Registration of the cross-promotion module's component types and its
// load-time hook.

namespace platform {
class ComponentRegistry;
class Engine;
}  // namespace platform

namespace TundrelSDK::CrossAdv {

// Registers CrossAdv and the four presenters. Once per registry.
void RegisterCrossAdvTypes(platform::ComponentRegistry& registry);
// Registers CrossAdvStartup::Startup to run before the first scene loads.
void RegisterCrossAdvHooks(platform::Engine& engine);

}  // namespace TundrelSDK::CrossAdv
