#include "framework/localization/LocalizationTextProviderAsset.h"

#include <stdexcept>

namespace Morvane::LocalizationSystem::Providers::Asset {

TextData LocalizationTextProviderAsset::LoadData(const LocalizationLanguage& language,
                                                 const LocalizationGroup& group) {
    TextData data;
    const LocalizationTextGroup* found = nullptr;
    for (const LocalizationTextGroup& g : listGroup)
        if (g.groupId == group.id) {
            found = &g;
            break;
        }
    if (!found) return data;
    for (const LocalizationTextRow& row : found->listRow) {
        std::string text;
        for (const LocalizationTextCell& cell : row.listColumn)
            if (cell.languageId == language.id) {
                text = cell.text;
                break;
            }
        if (!data.emplace(row.key, std::move(text)).second)
            throw std::runtime_error("An item with the same key has already been added. Key: " + row.key);
    }
    return data;
}

}  // namespace Morvane::LocalizationSystem::Providers::Asset
