/*
 * Holds the texts, fonts and font materials of the current language in static maps and replaces
 * them on a language change. SetLanguage checks the id against the settings, stores it, runs the
 * load steps that rebuild the maps, and then tells the listeners, who can therefore read the new
 * data at once. The text and font getters only read the maps, so they find nothing before the
 * first successful change. Group, font and material names are normalized both when stored and when
 * searched; text keys are matched exactly.
 */
#include "framework/localization/LocalizationManager.h"

#include <exception>
#include <stdexcept>

#include "framework/localization/LocalizationSetting.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/values/TextUtil.h"

namespace Morvane::LocalizationSystem {

// Empty until SetLanguage has accepted an id; afterwards the normalized id.
std::optional<std::string> LocalizationManager::CurrentLanguageId;
std::map<std::string, LocalizationGroup> LocalizationManager::groupLookUpByName;
std::map<int, LocalizationGroup> LocalizationManager::groupLookUpById;
// Group id to text key to text, for the current language only.
std::map<int, std::map<std::string, std::string>> LocalizationManager::localizationTextData;
std::map<int, platform::Ref<platform::FontAsset>> LocalizationManager::fontAssetLookup;
std::map<std::string, FontInfo> LocalizationManager::fontInfoLookupByName;
// Font id to material id to material. Material ids repeat between fonts, hence the outer level.
std::map<int, std::map<int, platform::Ref<platform::Material>>> LocalizationManager::fontMaterialAssetLookup;
// Font id to normalized material name to its info; it yields the material id for the map above.
std::map<int, std::map<std::string, FontMaterialInfo>> LocalizationManager::fontMaterialInfoLookupByName;

namespace {

using platform::Log;

// Makes names match regardless of case and outer blanks: " Main Menu " becomes "main menu". A name
// of blanks alone becomes empty.
std::string NormalizedName(const std::string& name) {
    return platform::ToLowerInvariant(platform::Trim(name));
}

// Adds a lookup entry; a second entry under the same key is bad data.
template <class Map, class Key, class Value>
void AddUnique(Map& map, const Key& key, Value&& value, const std::string& what) {
    // emplace keeps the entry already there and reports the clash, which ends the running load
    // step. Entries added before it stay in the maps.
    if (!map.emplace(key, std::forward<Value>(value)).second)
        throw std::runtime_error("An item with the same key has already been added. Key: " + what);
}

}  // namespace

void LocalizationManager::SetLanguage(const std::string& languageId) {
    const std::string id = NormalizedName(languageId);
    // Tested after normalizing, so an id of blanks is refused as well.
    if (id.empty()) {
        Log::Error("Cannot change language because languageId empty: " + id);
        return;
    }
    const LocalizationLanguage* language = nullptr;
    if (LocalizationSetting* setting = LocalizationSetting::Instance())
        for (const LocalizationLanguage& l : setting->listLanguage)
            if (l.id == id) {  // ordinal: the configured ids must be lower-case
                language = &l;
                break;
            }
    // Returning here leaves the current id and the loaded data as they were, and listeners hear
    // nothing.
    if (!language) {
        Log::Error("No has this language in setting: " + id);
        return;
    }
    // Stored before the load steps, so that they and the listeners already see the new id. It
    // stays even if a step fails.
    CurrentLanguageId = id;
    // A copy: a load step could reload the setting under the reference.
    const LocalizationLanguage chosen = *language;
    InvokeAllMethodLoadOnSetLanguage(chosen);
    // Must follow the load steps, since listeners typically fetch texts and fonts in their
    // callback. It is also sent when a step has logged an exception.
    LocalizationEventDispatcher::PostOnLanguageChanged(id);
}

// The steps run in list order on each language change; work that depends on the language is added
// here. The two present steps fill separate maps, so neither needs the other's result.
const std::vector<LocalizationManager::LoadOnSetLanguage>& LocalizationManager::LoadOnSetLanguageSteps() {
    static const std::vector<LoadOnSetLanguage> steps{{"LoadLanguage_Text", &LoadLanguage_Text},
                                                      {"InitFontLookUp", &InitFontLookUp}};
    return steps;
}

void LocalizationManager::InvokeAllMethodLoadOnSetLanguage(const LocalizationLanguage& language) {
    for (const LoadOnSetLanguage& step : LoadOnSetLanguageSteps()) {
        // Each step has its own try block, so a clash in the text data does not keep the fonts
        // from loading.
        try {
            step.run(language);
        } catch (...) {
            platform::LogCurrentException();
        }
    }
}

void LocalizationManager::LoadLanguage_Text(const LocalizationLanguage& language) {
    LocalizationSetting* setting = LocalizationSetting::Instance();
    LocalizationTextProvider* provider = setting ? setting->localizationTextProvider.Lock() : nullptr;
    // Checked before the maps are cleared, so without a provider the texts loaded earlier remain.
    if (!provider) {
        Log::Error("Cannot load text data because text provider null!");
        return;
    }
    localizationTextData.clear();
    groupLookUpByName.clear();
    groupLookUpById.clear();
    // A copy keeps the loop valid if LoadData changes or reloads the setting.
    const std::vector<LocalizationGroup> groups = setting->listTextGroup;
    for (const LocalizationGroup& group : groups) {
        TextData data = provider->LoadData(language, group);
        std::map<std::string, std::string> texts(data.begin(), data.end());
        // A clash stops the loop midway. With group 1 named "Menu" and group 2 named " menu", the
        // texts of both are stored, then the name lookup throws: GetText still works for group 2,
        // but the name leads to group 1, group 2 has no entry by id, and later groups are not
        // loaded.
        AddUnique(localizationTextData, group.id, std::move(texts), std::to_string(group.id));
        AddUnique(groupLookUpByName, NormalizedName(group.name), group, NormalizedName(group.name));
        AddUnique(groupLookUpById, group.id, group, std::to_string(group.id));
    }
}

void LocalizationManager::InitFontLookUp(const LocalizationLanguage& language) {
    // Cleared before anything can return, so a missing setting or language leaves no fonts of the
    // previous language behind. A missing setting is not logged, a missing language is.
    fontAssetLookup = {};
    fontMaterialAssetLookup = {};
    fontInfoLookupByName = {};
    fontMaterialInfoLookupByName = {};
    FontLocalizationSetting* setting = FontLocalizationSetting::Instance();
    if (!setting) return;
    const FontLocalization* localization = setting->GetFontLocalization(language.id);
    if (!localization) {
        Log::Error("Cannot find font localization with language id: " + language.id);
        return;
    }
    for (const LocalizedFont& font : localization->listFont) {
        AddUnique(fontAssetLookup, font.id, font.fontAsset, std::to_string(font.id));
        // Built per font, so a material id has to be unique only within its font.
        std::map<int, platform::Ref<platform::Material>> materials;
        for (const LocalizedFontMaterial& m : font.listMaterial)
            AddUnique(materials, m.id, m.material, std::to_string(m.id));
        AddUnique(fontMaterialAssetLookup, font.id, std::move(materials), std::to_string(font.id));
    }
    // The names do not depend on the language, but they are filled only after its fonts were
    // found. For a language without a font localization the name lookups therefore return -1.
    for (const FontInfo& info : setting->listFontInfo) {
        AddUnique(fontInfoLookupByName, NormalizedName(info.name), info, NormalizedName(info.name));
        std::map<std::string, FontMaterialInfo> materials;
        for (const FontMaterialInfo& m : info.listMaterialInfo)
            AddUnique(materials, NormalizedName(m.name), m, NormalizedName(m.name));
        AddUnique(fontMaterialInfoLookupByName, info.id, std::move(materials), std::to_string(info.id));
    }
}

std::vector<std::string> LocalizationManager::GetListLanguageId() {
    std::vector<std::string> ids;
    if (LocalizationSetting* setting = LocalizationSetting::Instance())
        for (const LocalizationLanguage& l : setting->listLanguage) ids.push_back(l.id);
    return ids;
}

// Returned as configured, without normalizing; an empty string when there is no setting.
std::string LocalizationManager::GetDefaultLanguageId() {
    LocalizationSetting* setting = LocalizationSetting::Instance();
    return setting ? setting->defaultLanguageId : std::string();
}

// No value means that the group or key is missing, while a key with an empty text returns that
// empty text. A missing group is logged as an error, a missing key only as information.
std::optional<std::string> LocalizationManager::GetText(const std::string& key, int groupId) {
    auto group = localizationTextData.find(groupId);
    if (group == localizationTextData.end()) {
        Log::Error("Cannot found group with id: " + std::to_string(groupId));
        return std::nullopt;
    }
    auto text = group->second.find(key);
    if (text == group->second.end()) {
        Log::Info("<color=red>Cannot found text with key: " + key + "</color>");
        return std::nullopt;
    }
    return text->second;
}

// The result can be passed on to GetText. Unknown names give -1 without a log entry.
int LocalizationManager::GetGroupTextIdByName(const std::string& groupName) {
    auto it = groupLookUpByName.find(NormalizedName(groupName));
    return it == groupLookUpByName.end() ? -1 : it->second.id;
}

std::string LocalizationManager::GetGroupTextNameById(int groupId) {
    auto it = groupLookUpById.find(groupId);
    // Gives the name as written in the setting, not its normalized form.
    return it == groupLookUpById.end() ? std::string() : it->second.name;
}

// There are two ways to get nullptr: an unknown id, which is logged, and a known id whose
// reference no longer locks, which is not.
platform::FontAsset* LocalizationManager::GetFontAsset(int fontId) {
    auto it = fontAssetLookup.find(fontId);
    if (it == fontAssetLookup.end()) {
        Log::Info("<color=red>Cannot find font asset with id: " + std::to_string(fontId) + "</color>");
        return nullptr;
    }
    return it->second.Lock();
}

platform::Material* LocalizationManager::GetFontMaterialAsset(int fontId, int materialId) {
    auto font = fontMaterialAssetLookup.find(fontId);
    if (font == fontMaterialAssetLookup.end()) {
        Log::Info("<color=red>Cannot find Font with id: " + std::to_string(fontId) + "</color>");
        return nullptr;
    }
    // Material ids are looked up inside the font found above, so the same id can give another
    // material for another font.
    auto material = font->second.find(materialId);
    if (material == font->second.end()) {
        Log::Info("<color=red>Cannot find material with id: " + std::to_string(materialId) +
                  " of font with id: " + std::to_string(fontId) + "</color>");
        return nullptr;
    }
    return material->second.Lock();
}

int LocalizationManager::GetFontIdByName(const std::string& fontName) {
    auto it = fontInfoLookupByName.find(NormalizedName(fontName));
    return it == fontInfoLookupByName.end() ? -1 : it->second.id;
}

// Takes the id from GetFontIdByName. An unknown font's -1 finds no entry, as long as no font uses
// that id, and so gives -1 again.
int LocalizationManager::GetMaterialIdByName(int fontId, const std::string& materialName) {
    auto font = fontMaterialInfoLookupByName.find(fontId);
    if (font == fontMaterialInfoLookupByName.end()) return -1;
    auto it = font->second.find(NormalizedName(materialName));
    return it == font->second.end() ? -1 : it->second.id;
}

// Registers on the dispatcher's scene object, so the listener ends with that object. Without an
// engine there is no dispatcher, and the handle comes back unregistered.
LanguageChangedCallback LocalizationManager::ListenOnLanguageChanged(LanguageChangedCallback callBack) {
    return LocalizationEventDispatcher::ListenOnLanguageChanged(std::move(callBack), false);
}
LanguageChangedCallbackWithId LocalizationManager::ListenOnLanguageChanged(
    LanguageChangedCallbackWithId callBack) {
    return LocalizationEventDispatcher::ListenOnLanguageChanged(std::move(callBack), false);
}
// Wraps the function in a new handle. Functions cannot be compared with each other, so the caller
// must keep the returned handle to stop listening; passing the same function again makes a second,
// separate listener.
LanguageChangedCallback LocalizationManager::ListenOnLanguageChanged(LanguageChangedAction callBack) {
    return ListenOnLanguageChanged(std::make_shared<LanguageChangedAction>(std::move(callBack)));
}
LanguageChangedCallbackWithId LocalizationManager::ListenOnLanguageChanged(
    LanguageChangedActionWithId callBack) {
    return ListenOnLanguageChanged(std::make_shared<LanguageChangedActionWithId>(std::move(callBack)));
}
// Goes to the process-wide list, which needs no engine and outlasts the dispatcher object, so the
// listener stays until it is removed.
LanguageChangedCallback LocalizationManager::ListenOnLanguageChangedPersistent(
    LanguageChangedCallback callBack) {
    return LocalizationEventDispatcher::ListenOnLanguageChanged(std::move(callBack), true);
}
LanguageChangedCallbackWithId LocalizationManager::ListenOnLanguageChangedPersistent(
    LanguageChangedCallbackWithId callBack) {
    return LocalizationEventDispatcher::ListenOnLanguageChanged(std::move(callBack), true);
}
LanguageChangedCallback LocalizationManager::ListenOnLanguageChangedPersistent(
    LanguageChangedAction callBack) {
    return ListenOnLanguageChangedPersistent(std::make_shared<LanguageChangedAction>(std::move(callBack)));
}
LanguageChangedCallbackWithId LocalizationManager::ListenOnLanguageChangedPersistent(
    LanguageChangedActionWithId callBack) {
    return ListenOnLanguageChangedPersistent(
        std::make_shared<LanguageChangedActionWithId>(std::move(callBack)));
}
// Searches only the scene-scoped list. A handle registered as persistent is not found there and
// gives false; use the Persistent variant for it.
bool LocalizationManager::UnListenOnLanguageChanged(const LanguageChangedCallback& callBack) {
    return LocalizationEventDispatcher::UnListenOnLanguageChanged(callBack, false);
}
bool LocalizationManager::UnListenOnLanguageChanged(const LanguageChangedCallbackWithId& callBack) {
    return LocalizationEventDispatcher::UnListenOnLanguageChanged(callBack, false);
}
// Removes one entry per call, so a handle registered twice has to be removed twice.
bool LocalizationManager::UnListenOnLanguageChangedPersistent(const LanguageChangedCallback& callBack) {
    return LocalizationEventDispatcher::UnListenOnLanguageChanged(callBack, true);
}
bool LocalizationManager::UnListenOnLanguageChangedPersistent(const LanguageChangedCallbackWithId& callBack) {
    return LocalizationEventDispatcher::UnListenOnLanguageChanged(callBack, true);
}

void LocalizationManager::AutoSetLanguageToDefault() {}

void LocalizationManager::ResetForTests() {
    CurrentLanguageId.reset();
    groupLookUpByName.clear();
    groupLookUpById.clear();
    localizationTextData.clear();
    fontAssetLookup.clear();
    fontInfoLookupByName.clear();
    fontMaterialAssetLookup.clear();
    fontMaterialInfoLookupByName.clear();
    // Clears the persistent listeners too, which would otherwise carry over from one test to the
    // next.
    LocalizationEventDispatcher::ResetForTests();
    // Dropping both cached settings makes the next use load them again from the engine then
    // current.
    LocalizationSetting::ResetInstance();
    FontLocalizationSetting::ResetInstance();
}

}  // namespace Morvane::LocalizationSystem
