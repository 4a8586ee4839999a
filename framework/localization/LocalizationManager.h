#pragma once
// Texts, fonts and font materials of the current language, in static lookups.
// SetLanguage loads every text group and the language's fonts and materials,
// then tells the listeners; the getters are map lookups. Nothing chooses a
// language on its own and the choice is not persisted. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/localization/FontLocalizationSetting.h"
#include "framework/localization/LocalizationEventDispatcher.h"
#include "framework/localization/LocalizationTypes.h"
#include "platform/render/Material.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::LocalizationSystem {

class LocalizationManager {
public:
    // The language last set; absent until the first SetLanguage.
    static std::optional<std::string> CurrentLanguageId;

    static std::map<std::string, LocalizationGroup> groupLookUpByName;  // trimmed lower-cased name
    static std::map<int, LocalizationGroup> groupLookUpById;
    static std::map<int, std::map<std::string, std::string>> localizationTextData;  // group -> key -> text
    static std::map<int, platform::Ref<platform::FontAsset>> fontAssetLookup;
    static std::map<std::string, FontInfo> fontInfoLookupByName;
    static std::map<int, std::map<int, platform::Ref<platform::Material>>> fontMaterialAssetLookup;
    static std::map<int, std::map<std::string, FontMaterialInfo>> fontMaterialInfoLookupByName;

    // Trims and lower-cases the id; refuses an empty id and one the setting
    // does not list (both logged); otherwise loads the language (each load step
    // in order, a failing one logged) and posts the change. Setting the current
    // language again reloads and notifies again.
    static void SetLanguage(const std::string& languageId);
    static std::vector<std::string> GetListLanguageId();
    // The setting's default language id ("" without a setting).
    static std::string GetDefaultLanguageId();

    // The text of the key in the group for the current language; none (logged)
    // when the group or the key is missing. An empty text is a text.
    static std::optional<std::string> GetText(const std::string& key, int groupId);
    static std::optional<std::string> GetText(const std::string& key) { return GetText(key, 0); }
    static std::optional<std::string> GetText(const std::string& key, TextGroup textGroup) {
        return GetText(key, static_cast<int>(textGroup));
    }
    static int GetGroupTextIdByName(const std::string& groupName);
    static std::string GetGroupTextNameById(int groupId);

    // nullptr (logged) when the current language has no such font or material.
    static platform::FontAsset* GetFontAsset(int fontId);
    static platform::Material* GetFontMaterialAsset(int fontId, int materialId);
    static int GetFontIdByName(const std::string& fontName);
    static int GetMaterialIdByName(int fontId, const std::string& materialName);

    // Scene-scoped listeners (they end with the dispatcher's scene).
    static LanguageChangedCallback ListenOnLanguageChanged(LanguageChangedCallback callBack);
    static LanguageChangedCallbackWithId ListenOnLanguageChanged(LanguageChangedCallbackWithId callBack);
    static LanguageChangedCallback ListenOnLanguageChanged(LanguageChangedAction callBack);
    static LanguageChangedCallbackWithId ListenOnLanguageChanged(LanguageChangedActionWithId callBack);
    // Process-wide listeners.
    static LanguageChangedCallback ListenOnLanguageChangedPersistent(LanguageChangedCallback callBack);
    static LanguageChangedCallbackWithId ListenOnLanguageChangedPersistent(
        LanguageChangedCallbackWithId callBack);
    static LanguageChangedCallback ListenOnLanguageChangedPersistent(LanguageChangedAction callBack);
    static LanguageChangedCallbackWithId ListenOnLanguageChangedPersistent(
        LanguageChangedActionWithId callBack);
    static bool UnListenOnLanguageChanged(const LanguageChangedCallback& callBack);
    static bool UnListenOnLanguageChanged(const LanguageChangedCallbackWithId& callBack);
    static bool UnListenOnLanguageChangedPersistent(const LanguageChangedCallback& callBack);
    static bool UnListenOnLanguageChangedPersistent(const LanguageChangedCallbackWithId& callBack);

    // The start-up hook the engine runs once after the first scene loaded: it
    // does nothing (the program never picks a language by itself).
    static void AutoSetLanguageToDefault();

    // The load steps of SetLanguage, in order: LoadLanguage_Text, then InitFontLookUp.
    struct LoadOnSetLanguage {
        const char* name;
        void (*run)(const LocalizationLanguage& language);
    };
    static const std::vector<LoadOnSetLanguage>& LoadOnSetLanguageSteps();
    static void InvokeAllMethodLoadOnSetLanguage(const LocalizationLanguage& language);
    static void LoadLanguage_Text(const LocalizationLanguage& language);
    static void InitFontLookUp(const LocalizationLanguage& language);

    // Back to the state at start-up: no language, empty lookups, no listeners,
    // no cached settings (tests).
    static void ResetForTests();
};

}  // namespace Morvane::LocalizationSystem
