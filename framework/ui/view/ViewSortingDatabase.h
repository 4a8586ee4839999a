#pragma once
// The views' sorting layer table, read by path on first use.

#include "framework/ui/sorting/SortingDatabase.h"

namespace Morvane::ViewAnimSystem {

class ViewSortingDatabase : public PanelSystem::SortingDatabase {
public:
    static constexpr const char* viewSortingDatabasePath = "Morvane/ViewAnimSystem/View Sorting Database";
    static constexpr const char* viewSortingDatabaseAssetPath =
        "Morvane/ViewAnimSystem/View Sorting Database.asset";

    // The table, loaded on first use; nullptr (logged) while it cannot be loaded.
    static ViewSortingDatabase* Instance();

    void Fields(platform::FieldVisitor& v) override {
        v("activeViewCapacityPerLayer", capacityPerLayer);
        v("listViewSortingLayerData", layers);
    }

protected:
    const char* missingLayerText() const override {
        return "Không tìm thấy index với view sorting layer id: ";
    }
};

}  // namespace Morvane::ViewAnimSystem
