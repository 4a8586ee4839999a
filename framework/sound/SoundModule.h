#pragma once
// Registers the sound layer's and the audio framework's component and asset
// types with engine data.

namespace platform {
class ComponentRegistry;
}

namespace Morvane::SoundSystem {
// Once per registry; later calls do nothing. Registers the audio module's types too.
void RegisterSoundTypes(platform::ComponentRegistry& registry);
}  // namespace Morvane::SoundSystem
