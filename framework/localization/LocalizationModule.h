#pragma once
// Registration of the localization module's types and its load-time hook.

namespace platform {
class ComponentRegistry;
class Engine;
}  // namespace platform

namespace Morvane::LocalizationSystem {

// Registers the settings assets, the text provider, the dispatcher and the
// text components. Once per registry.
void RegisterLocalizationTypes(platform::ComponentRegistry& registry);
// Adds LocalizationManager::AutoSetLanguageToDefault to the hooks run after the first scene.
void RegisterLocalizationHooks(platform::Engine& engine);

}  // namespace Morvane::LocalizationSystem
