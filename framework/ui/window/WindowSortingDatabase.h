#pragma once
// The windows' sorting layer table, read by path on first use.

#include "framework/ui/sorting/SortingDatabase.h"

namespace Morvane::WindowSystem {

class WindowSortingDatabase : public PanelSystem::SortingDatabase {
public:
    static constexpr const char* windowSortingDatabaseFolderPath =
        "Morvane/WindowSystem/Window Sorting Database";
    static constexpr const char* windowSortingDatabaseAssetPath =
        "Morvane/WindowSystem/Window Sorting Database.asset";

    // The table, loaded on first use; nullptr (logged) while it cannot be
    // loaded, and every use tries again.
    static WindowSortingDatabase* Instance();

    void Fields(platform::FieldVisitor& v) override {
        v("activeWindowCapacityPerLayer", capacityPerLayer);
        v("listWindowSortingLayerData", layers);
    }

protected:
    const char* missingLayerText() const override {
        return "Không tìm thấy index với window sorting layer id: ";
    }
};

}  // namespace Morvane::WindowSystem
