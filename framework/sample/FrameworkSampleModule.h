#pragma once
// Registration of the framework's sample components, played by the sample scenes.

namespace platform {
class ComponentRegistry;
}

namespace Morvane {

// Registers the modules the samples stand on, then DataTableSystemTest,
// TestWindowSystem, TestMethodViewAnim ("RunSequence",
// "OpenViewByName"), TestSoundSystem, TestAudioSystem, ToastLanguageSample and
// TestAnimationEvent ("FireProjectile"). Once per registry.
void RegisterFrameworkSampleTypes(platform::ComponentRegistry& registry);

}  // namespace Morvane
