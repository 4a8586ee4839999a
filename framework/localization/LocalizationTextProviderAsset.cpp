/*
 * Builds the key-to-text map of one group in one language from the rows held in the asset.
 * LoadData picks the group by id, then looks up each row's cell through CellOf, first for the
 * requested language and then for the setting's default one. The map is built afresh at each call
 * and handed to the caller.
 */
#include "framework/localization/LocalizationTextProviderAsset.h"

#include <stdexcept>
#include <string>

#include "framework/localization/LocalizationSetting.h"
#include "platform/core/Log.h"

namespace Morvane::LocalizationSystem::Providers::Asset {

namespace {

// The row's first cell in the language, or nullptr.
const LocalizationTextCell* CellOf(const LocalizationTextRow& row, const std::string& languageId) {
    // Ids are compared exactly, case included: a cell stored under "EN" is not found for "en".
    for (const LocalizationTextCell& cell : row.listColumn)
        if (cell.languageId == languageId) return &cell;
    return nullptr;
}

}  // namespace

TextData LocalizationTextProviderAsset::LoadData(const LocalizationLanguage& language,
                                                 const LocalizationGroup& group) {
    TextData data;
    const LocalizationTextGroup* found = nullptr;
    for (const LocalizationTextGroup& g : listGroup)
        if (g.groupId == group.id) {
            found = &g;
            break;
        }
    // Returns before the setting is asked for, so an unknown group gives an empty map and no log.
    if (!found) return data;
    // A row without a cell for the language keeps the default language's text,
    // so a missing translation shows something readable instead of a blank.
    const LocalizationSetting* setting = LocalizationSetting::Instance();
    const std::string defaultId = setting ? setting->defaultLanguageId : std::string();
    for (const LocalizationTextRow& row : found->listRow) {
        const LocalizationTextCell* cell = CellOf(row, language.id);
        std::string text;
        // A cell with an empty text still counts as a translation: it is taken as it is, without
        // fallback or warning. With language "vi" and default "en", a row holding just an "en"
        // cell gives the English text and a warning.
        if (cell) {
            text = cell->text;
        } else if (const LocalizationTextCell* fallback =
                       defaultId.empty() ? nullptr : CellOf(row, defaultId)) {
            text = fallback->text;
            platform::Log::Warning("Missing translation of key \"" + row.key + "\" (group " +
                                   std::to_string(group.id) + ") for language \"" + language.id +
                                   "\": the text of the default language \"" + defaultId + "\" is kept");
        } else {
            platform::Log::Warning("Missing translation of key \"" + row.key + "\" (group " +
                                   std::to_string(group.id) + ") for language \"" + language.id +
                                   "\" and for the default language \"" + defaultId + "\"");
        }
        // For a repeated key emplace keeps the first entry and returns false; the throw then drops
        // the whole map, so one duplicate costs the caller every text of the group.
        if (!data.emplace(row.key, std::move(text)).second)
            throw std::runtime_error("An item with the same key has already been added. Key: " + row.key);
    }
    return data;
}

}  // namespace Morvane::LocalizationSystem::Providers::Asset
