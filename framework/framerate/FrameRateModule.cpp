/*
 * Registers two component types by name; the module mark makes a second call on the same registry
 * return before it registers anything.
 */
#include "framework/framerate/FrameRateModule.h"

#include "framework/framerate/FPSCounter.h"
#include "platform/core/ComponentRegistry.h"

namespace Morvane::Utilities {

void RegisterFrameRateTypes(platform::ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("framework_framerate")) return;
    registry.Register<FPSCounter>("FPSCounter");
    registry.Register<CoroutineRunner>("CoroutineRunner");
}

}  // namespace Morvane::Utilities
