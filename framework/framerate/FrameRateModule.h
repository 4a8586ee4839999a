#pragma once
// Registration of the frame-rate module's component types.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::Utilities {

// Registers FPSCounter and CoroutineRunner. Once per registry.
void RegisterFrameRateTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane::Utilities
