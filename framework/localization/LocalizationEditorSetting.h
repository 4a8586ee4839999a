/*
 * Keeps the selected tabs, shown languages and column widths of the editor windows as plain data.
 * The two records are independent of each other, and each offers its members to a field visitor by
 * reference under fixed names. The initial values below hold unless something replaces them.
 */
#pragma once
// Layout of the localization editor windows, stored in the settings assets so
// that engine data keeps them; the running program never reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"

namespace Morvane::LocalizationSystem::LocalizationEditor {

struct EditorSetting {
    std::int32_t mainTabIndexSelected = 0;
    std::int32_t tabGroupIdSelected = 0;
    std::int32_t tabKeyIndexSelected = 0;
    std::int32_t tabProviderIndexSelected = 0;
    std::vector<std::string> listLanguageIdTextDisplay{"vi", "en"};
    // Starts at -1 where the selections above start at 0; -1 is also what the manager's group
    // lookup by name returns for no match.
    std::int32_t groupIdTextDisplay = -1;
    // Starts empty, so a reader has to cope with columns that have no stored width.
    std::vector<float> listTextColumnWidth;
    void Fields(platform::FieldVisitor& v) {
        v("mainTabIndexSelected", mainTabIndexSelected);
        v("tabGroupIdSelected", tabGroupIdSelected);
        v("tabKeyIndexSelected", tabKeyIndexSelected);
        v("tabProviderIndexSelected", tabProviderIndexSelected);
        v("listLanguageIdTextDisplay", listLanguageIdTextDisplay);
        v("groupIdTextDisplay", groupIdTextDisplay);
        v("listTextColumnWidth", listTextColumnWidth);
    }
};

// Kept inside FontLocalizationSetting, and so visited as part of that asset.
struct FontLocalizationEditorSetting {
    std::vector<std::string> listLanguageIdDisplayTabFont{"vi", "en"};
    std::vector<float> listColumnWidthTableFont{50, 100};
    std::vector<std::string> listLanguageIdDisplayTabMaterial{"vi", "en"};
    // Font 0 is the "Default" font that a new FontLocalizationSetting contains.
    std::int32_t fontIdDisplayOnTabMaterial = 0;
    std::vector<float> listColumnWidthTableMaterial{65, 100};
    void Fields(platform::FieldVisitor& v) {
        v("listLanguageIdDisplayTabFont", listLanguageIdDisplayTabFont);
        v("listColumnWidthTableFont", listColumnWidthTableFont);
        v("listLanguageIdDisplayTabMaterial", listLanguageIdDisplayTabMaterial);
        v("fontIdDisplayOnTabMaterial", fontIdDisplayOnTabMaterial);
        v("listColumnWidthTableMaterial", listColumnWidthTableMaterial);
    }
};

}  // namespace Morvane::LocalizationSystem::LocalizationEditor
