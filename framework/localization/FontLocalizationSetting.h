/*
 * Describes fonts in two halves joined by ids: FontInfo names the fonts and their materials once
 * for all languages, while FontLocalization holds the assets for one language. A name is first
 * turned into an id, and the id then selects the asset of the current language. Each type passes
 * its members to a visitor through Fields, nested lists included.
 */
#pragma once
// Fonts and font materials per language, read by path from engine data at
// settingAssetPath. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/localization/LocalizationEditorSetting.h"
#include "platform/core/Asset.h"
#include "platform/render/Material.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::LocalizationSystem {

// The id counts only within its font: two fonts may both have a material 0.
struct FontMaterialInfo {
    std::int32_t id = 0;
    std::string name;
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("name", name);
    }
};

// Names are compared trimmed and in lower case, so "Title" and " title" clash when the manager
// builds its lookups.
struct FontInfo {
    std::int32_t id = 0;
    std::string name;
    std::vector<FontMaterialInfo> listMaterialInfo;
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("name", name);
        v("listMaterialInfo", listMaterialInfo);
    }
};

struct LocalizedFontMaterial {
    std::int32_t id = 0;
    platform::Ref<platform::Material> material;
    // Copies the id and the reference, so the clone refers to the same material and not to a
    // duplicate of it.
    LocalizedFontMaterial Clone() const { return LocalizedFontMaterial{id, material}; }
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("material", material);
    }
};

// The id is the one of the matching FontInfo and must be unique within its language, or building
// the lookups stops with an exception.
struct LocalizedFont {
    std::int32_t id = 0;
    platform::Ref<platform::FontAsset> fontAsset;
    std::vector<LocalizedFontMaterial> listMaterial;
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("fontAsset", fontAsset);
        v("listMaterial", listMaterial);
    }
};

// The language id is matched exactly, with no trimming or change of case, so it has to be spelled
// like the id in the language list.
struct FontLocalization {
    std::string languageId;
    std::vector<LocalizedFont> listFont;
    void Fields(platform::FieldVisitor& v) {
        v("languageId", languageId);
        v("listFont", listFont);
    }
};

class FontLocalizationSetting : public platform::Asset {
public:
    static constexpr const char* settingAssetPath = "Morvane/LocalizationSystem/Font_Localization_Setting";

    // A new setting starts with font 0 holding material 0, both named "Default", but with no
    // assets for any language.
    std::vector<FontInfo> listFontInfo{FontInfo{0, "Default", {FontMaterialInfo{0, "Default"}}}};
    std::vector<FontLocalization> listFontLocalization;
    LocalizationEditor::FontLocalizationEditorSetting editorSetting;

    // The strings are the names the visitor sees. They are separate from the C++ names, so
    // renaming a member does not require changing its string.
    void Fields(platform::FieldVisitor& v) override {
        v("listFontInfo", listFontInfo);
        v("listFontLocalization", listFontLocalization);
        v("editorSetting", editorSetting);
    }

    // The asset, loaded on first use and kept while it lives; nullptr when missing (nothing logged).
    static FontLocalizationSetting* Instance();
    static bool HasInstance();
    static FontLocalizationSetting* LoadSettingsAsset();
    // Drops only the cached reference; the next Instance call loads the asset again.
    static void ResetInstance();

    // The first font localization of the language, or nullptr.
    FontLocalization* GetFontLocalization(const std::string& languageId);
    // These return nullptr when any level is missing; with duplicate ids the first entry wins.
    LocalizedFont* GetLocalizedFont(const std::string& languageId, int fontId);
    LocalizedFontMaterial* GetLocalizedFontMaterial(const std::string& languageId, int fontId,
                                                    int materialId);
};

}  // namespace Morvane::LocalizationSystem
