/*
 * Makes the track's components known to a registry under their type names, with ModuleNormal tied
 * to its base ModuleManager.
 */
#include "game/track/TrackModule.h"

#include "game/track/CameraFollow.h"
#include "game/track/ModuleConnector.h"
#include "game/track/ModuleManager.h"
#include "game/track/PathFollower.h"
#include "game/track/PlayerController.h"
#include "game/track/PlayerMoveHorizontal.h"
#include "platform/core/ComponentRegistry.h"

namespace ModuleSystem {

void RegisterTrackTypes(platform::ComponentRegistry& registry) {
    // The mark is set and tested in one call, so a second call with the same registry returns here
    // and registers no type twice.
    if (!registry.MarkModuleRegistered("game_track")) return;
    registry.Register<ModuleManager>("ModuleManager");
    registry.Register<ModuleNormal>("ModuleNormal");
    // Both types are registered by the time they are linked.
    registry.SetBase<ModuleNormal, ModuleManager>();
    registry.Register<ModuleConnector>("ModuleConnector");
    registry.Register<PlayerSystem::PathFollower>("PathFollower");
    registry.Register<PlayerSystem::PlayerMoveHorizontal>("PlayerMoveHorizontal");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<CameraFollow>("CameraFollow");
}

}  // namespace ModuleSystem
