/*
 * Finds the settings asset by its fixed path and remembers it for later callers. Instance goes
 * through the cached reference and reports a missing asset, while LoadSettingsAsset and
 * HasInstance ask the engine's resources at each call and neither read nor fill the cache. A
 * lookup needs a current engine; without one, Instance can still return an asset it already holds.
 */
#include "framework/localization/LocalizationSetting.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morvane::LocalizationSystem {
namespace {

platform::Ref<LocalizationSetting> g_instance;

}  // namespace

void LocalizationSetting::Fields(platform::FieldVisitor& v) {
    v("defaultLanguageId", defaultLanguageId);
    v("listTextGroup", listTextGroup);
    v("listSpriteGroup", listSpriteGroup);
    v("listTextureGroup", listTextureGroup);
    v("listLanguage", listLanguage);
    v("editorSetting", editorSetting);
    v("localizationTextProvider", localizationTextProvider);
    v("localizationSpriteProvider", localizationSpriteProvider);
    v("localizationTextureProvider", localizationTextureProvider);
}

LocalizationSetting* LocalizationSetting::LoadSettingsAsset() {
    platform::Engine* engine = platform::Engine::Current();
    // An asset of another type at the path fails the cast and counts as missing too.
    if (!engine) return nullptr;
    // LoadAny logs nothing: a missing setting is reported by Instance alone.
    return dynamic_cast<LocalizationSetting*>(engine->resources().LoadAny(settingAssetPath));
}

LocalizationSetting* LocalizationSetting::Instance() {
    if (LocalizationSetting* cached = g_instance.Lock()) return cached;
    platform::Engine* engine = platform::Engine::Current();
    LocalizationSetting* loaded = nullptr;
    if (engine) {
        std::string error;
        platform::Resources& resources = engine->resources();
        // When an asset loads but has the wrong type, loaded is null as well; if error stayed
        // empty, just the general message below is logged.
        loaded = dynamic_cast<LocalizationSetting*>(resources.LoadAny(settingAssetPath, &error));
        // A file that exists but does not load is bad data: say why before the usual line.
        if (!loaded && !error.empty() && resources.ReadText(settingAssetPath)) platform::Log::Error(error);
    }
    // A failed load stores null, so the failure is not remembered and the next call tries again.
    g_instance = loaded;
    if (!loaded)
        platform::Log::Error("Localization setting not found! Please create in Localization Window!");
    return loaded;
}

bool LocalizationSetting::HasInstance() {
    return LoadSettingsAsset() != nullptr;
}

void LocalizationSetting::ResetInstance() {
    g_instance.Reset();
}

}  // namespace Morvane::LocalizationSystem
