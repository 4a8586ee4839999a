#pragma once
// One value of the default save database at root/key, for the game's small
// records: reads give the default while nothing is saved. Main thread.

#include <string>

#include "platform/values/DateTime.h"
#include "savegame/tree/SGNodePtr.h"

namespace DataSystem {

class SavedValue {
public:
    SavedValue(const char* root, const char* key);

    int GetInt(int defaultValue) const;
    void SetInt(int value) const;
    // The minimum date while nothing is saved.
    platform::DateTime GetDateTime() const;
    void SetDateTime(platform::DateTime value) const;

private:
    Morvane::SaveGameSystem::SGNodePtr m_node;
};

}  // namespace DataSystem
