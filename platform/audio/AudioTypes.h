#pragma once
// Registers the audio module's component and asset types with engine data.

namespace platform {
class ComponentRegistry;
// Once per registry; later calls do nothing.
void RegisterAudioTypes(ComponentRegistry& registry);
}  // namespace platform
