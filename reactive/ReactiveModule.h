#pragma once
// One-call set-up of the reactive layer for a program (the player, a test).

namespace platform {
class Engine;
class ComponentRegistry;
}  // namespace platform

namespace Morvane::RxSystem {

// Registers the reactive layer's load-time hook (MorvaneRx::AutoInitialize,
// after the first scene has loaded). Call before the first scene loads.
void RegisterReactiveHooks(platform::Engine& engine);
// Registers the reactive layer's component types (MorvaneRx, TestMorvaneRx).
void RegisterReactiveTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::RxSystem
