#pragma once
// The localization setting: languages, groups and the providers, read by path
// from engine data at settingAssetPath. Main thread only.

#include <string>
#include <vector>

#include "framework/localization/LocalizationEditorSetting.h"
#include "framework/localization/LocalizationProviders.h"
#include "framework/localization/LocalizationTypes.h"
#include "platform/core/Asset.h"

namespace Morvane::LocalizationSystem {

class LocalizationSetting : public platform::Asset {
public:
    static constexpr const char* settingAssetPath = "Morvane/LocalizationSystem/Localization_Setting";

    std::string defaultLanguageId = "en";
    std::vector<LocalizationGroup> listTextGroup{{0, "UI"}, {1, "Name"}, {2, "Description"}};
    std::vector<LocalizationGroup> listSpriteGroup{{0, "UI"}, {1, "In GamePlay"}};
    std::vector<LocalizationGroup> listTextureGroup{{0, "UI"}, {1, "In GamePlay"}};
    std::vector<LocalizationLanguage> listLanguage{{"vi", "Việt Nam"}, {"en", "English"}};
    LocalizationEditor::EditorSetting editorSetting;
    platform::Ref<LocalizationTextProvider> localizationTextProvider;
    platform::Ref<LocalizationSpriteProvider> localizationSpriteProvider;
    platform::Ref<LocalizationTextureProvider> localizationTextureProvider;

    void Fields(platform::FieldVisitor& v) override;

    // The asset, loaded on first use and kept while it lives; when it is
    // missing: error log "Localization setting not found! Please create in
    // Localization Window!" and nullptr, at each call.
    static LocalizationSetting* Instance();
    // Loads by path and tells whether the asset exists (nothing logged).
    static bool HasInstance();
    // The asset at settingAssetPath, or nullptr (nothing logged).
    static LocalizationSetting* LoadSettingsAsset();
    // Forgets the cached asset (tests).
    static void ResetInstance();
};

}  // namespace Morvane::LocalizationSystem
