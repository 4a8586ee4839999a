/*
 * Connects the module to the engine in two separate steps: component types go into a registry, and
 * the startup function goes into the engine's hook run before the first scene.
 */
#include "services/crosspromo/CrossAdvModule.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "services/crosspromo/CrossAdv.h"
#include "services/crosspromo/CrossAdvImageMesh.h"
#include "services/crosspromo/CrossAdvImageUI.h"
#include "services/crosspromo/CrossAdvStartup.h"
#include "services/crosspromo/CrossAdvVideoMesh.h"
#include "services/crosspromo/CrossAdvVideoUI.h"

namespace TundrelSDK::CrossAdv {

void RegisterCrossAdvTypes(platform::ComponentRegistry& registry) {
    // A false result here ends the call before a type is registered, so a repeated call on one
    // registry does not register the five types twice.
    if (!registry.MarkModuleRegistered("services_crosspromo")) return;
    registry.Register<CrossAdv>("CrossAdv");
    registry.Register<CrossAdvImageUI>("CrossAdvImageUI");
    registry.Register<CrossAdvImageMesh>("CrossAdvImageMesh");
    registry.Register<CrossAdvVideoUI>("CrossAdvVideoUI");
    registry.Register<CrossAdvVideoMesh>("CrossAdvVideoMesh");
}

void RegisterCrossAdvHooks(platform::Engine& engine) {
    engine.AddBeforeFirstSceneHook(&CrossAdvStartup::Startup);
}

}  // namespace TundrelSDK::CrossAdv
