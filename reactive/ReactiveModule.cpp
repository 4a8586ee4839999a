/*
 * Hooks the reactive layer into an engine: one function adds its load-time start, the other its
 * component types.
 */
#include "reactive/ReactiveModule.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "reactive/MorvaneRx.h"
#include "reactive/sample/TestMorvaneRx.h"

namespace Morvane::RxSystem {

void RegisterReactiveHooks(platform::Engine& engine) {
    engine.AddAfterFirstSceneHook(&MorvaneRx::AutoInitialize);
}

void RegisterReactiveTypes(platform::ComponentRegistry& registry) {
    // Both registrations hang on this mark: when it returns false, neither type is registered.
    if (!registry.MarkModuleRegistered("reactive")) return;
    registry.Register<MorvaneRx>("MorvaneRx");
    RegisterTestMorvaneRx(registry);
}

}  // namespace Morvane::RxSystem
