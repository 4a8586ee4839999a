/*
 * Loads the font setting through the current engine, caches a reference to it, and resolves fonts
 * by nested linear searches from language to font to material. A miss at one level ends the chain
 * with nullptr. The pointers found lead into the asset's own vectors, so adding or removing
 * elements there can invalidate them.
 */
#include "framework/localization/FontLocalizationSetting.h"

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace Morvane::LocalizationSystem {
namespace {

platform::Ref<FontLocalizationSetting> g_instance;

}  // namespace

FontLocalizationSetting* FontLocalizationSetting::LoadSettingsAsset() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    // The cast also gives nullptr when the asset at the path has another type.
    return dynamic_cast<FontLocalizationSetting*>(engine->resources().LoadAny(settingAssetPath));
}

FontLocalizationSetting* FontLocalizationSetting::Instance() {
    if (FontLocalizationSetting* cached = g_instance.Lock()) return cached;
    // A failed load leaves nothing to lock, so the next call tries again.
    g_instance = LoadSettingsAsset();
    return g_instance.Lock();
}

bool FontLocalizationSetting::HasInstance() {
    // Goes to the resources each time and leaves the cached reference untouched.
    return LoadSettingsAsset() != nullptr;
}

void FontLocalizationSetting::ResetInstance() {
    g_instance.Reset();
}

FontLocalization* FontLocalizationSetting::GetFontLocalization(const std::string& languageId) {
    for (FontLocalization& f : listFontLocalization)
        if (f.languageId == languageId) return &f;
    return nullptr;
}

LocalizedFont* FontLocalizationSetting::GetLocalizedFont(const std::string& languageId, int fontId) {
    FontLocalization* localization = GetFontLocalization(languageId);
    if (!localization) return nullptr;
    for (LocalizedFont& f : localization->listFont)
        if (f.id == fontId) return &f;
    return nullptr;
}

LocalizedFontMaterial* FontLocalizationSetting::GetLocalizedFontMaterial(const std::string& languageId,
                                                                         int fontId, int materialId) {
    LocalizedFont* font = GetLocalizedFont(languageId, fontId);
    if (!font) return nullptr;
    for (LocalizedFontMaterial& m : font->listMaterial)
        if (m.id == materialId) return &m;
    return nullptr;
}

}  // namespace Morvane::LocalizationSystem
