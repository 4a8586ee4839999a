#pragma once
// The text provider kept in engine data: per group, rows of a key and one cell
// per language.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/localization/LocalizationProviders.h"

namespace Morvane::LocalizationSystem::Providers::Asset {

struct LocalizationTextCell {
    std::string languageId;
    std::string text;
    void Fields(platform::FieldVisitor& v) {
        v("languageId", languageId);
        v("text", text);
    }
};

struct LocalizationTextRow {
    std::string key;
    std::vector<LocalizationTextCell> listColumn;
    void Fields(platform::FieldVisitor& v) {
        v("key", key);
        v("listColumn", listColumn);
    }
};

struct LocalizationTextGroup {
    std::int32_t groupId = 0;
    std::vector<LocalizationTextRow> listRow;
    void Fields(platform::FieldVisitor& v) {
        v("groupId", groupId);
        v("listRow", listRow);
    }
};

class LocalizationTextProviderAsset : public LocalizationTextProvider {
public:
    std::vector<LocalizationTextGroup> listGroup;

    // The first of its groups with the group's id (none: an empty map); each
    // row's key maps to the text of its first cell in the language; a row
    // without one keeps its cell of the setting's default language (logged as
    // a warning), or the empty text when it has neither. Throws
    // std::runtime_error on a duplicate key.
    TextData LoadData(const LocalizationLanguage& language, const LocalizationGroup& group) override;

    void Fields(platform::FieldVisitor& v) override { v("listGroup", listGroup); }
};

}  // namespace Morvane::LocalizationSystem::Providers::Asset
