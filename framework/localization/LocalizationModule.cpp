/*
 * Makes the module's assets and components known to a component registry by name, and hooks the
 * language start-up callback into the engine. The two functions do not depend on each other: one
 * fills a registry, the other adds to the engine's hooks.
 */
#include "framework/localization/LocalizationModule.h"

#include "framework/localization/FontLocalizationSetting.h"
#include "framework/localization/LocalizationEventDispatcher.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationSetting.h"
#include "framework/localization/LocalizationTextProviderAsset.h"
#include "framework/localization/TextLabelLocalization.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace Morvane::LocalizationSystem {

void RegisterLocalizationTypes(platform::ComponentRegistry& registry) {
    // The mark is taken before the first registration, so a second call with the same registry
    // returns here and registers nothing twice.
    if (!registry.MarkModuleRegistered("framework_localization")) return;
    using LocalizationComponents::TextLocalization;
    using Providers::Asset::LocalizationTextProviderAsset;
    registry.Register<LocalizationSetting>("LocalizationSetting");
    registry.Register<FontLocalizationSetting>("FontLocalizationSetting");
    registry.Register<LocalizationTextProviderAsset>("LocalizationTextProviderAsset");
    registry.Register<LocalizationEventDispatcher>("LocalizationEventDispatcher");
    registry.Register<TextLocalization>("TextLocalization");
    registry.Method<TextLocalization>("UpdateText", &TextLocalization::UpdateText);
    registry.Method<TextLocalization>("set_key", &TextLocalization::set_key);
    registry.Method<TextLocalization>("set_groupId", &TextLocalization::set_groupId);
    registry.Register<TextLabelLocalization>("TextLabelLocalization");
    // Links the label component to its base, for which the three text methods above are
    // registered; UpdateFont is registered for the derived type itself.
    registry.SetBase<TextLabelLocalization, TextLocalization>();
    registry.Method<TextLabelLocalization>("UpdateFont", &TextLabelLocalization::UpdateFont);
}

void RegisterLocalizationHooks(platform::Engine& engine) {
    engine.AddAfterFirstSceneHook(&LocalizationManager::AutoSetLanguageToDefault);
}

}  // namespace Morvane::LocalizationSystem
