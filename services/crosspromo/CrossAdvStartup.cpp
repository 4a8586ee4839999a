/*
 * Sets up the object that carries the CrossAdv component and marks it to outlive scene changes, so
 * the component is not lost with a scene.
 */
#include "services/crosspromo/CrossAdvStartup.h"

#include "platform/core/Engine.h"
#include "services/crosspromo/CrossAdv.h"

namespace TundrelSDK::CrossAdv {

void CrossAdvStartup::Startup() {
    platform::Engine& engine = platform::Engine::Require();
    platform::SceneObject* object = engine.CreateObject("TundrelAdv");
    object->AddComponent<CrossAdv>();
    engine.KeepAcrossSceneLoads(object);
}

}  // namespace TundrelSDK::CrossAdv
