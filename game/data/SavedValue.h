#pragma once
// One value of the default save database, for the game's small records:
// reads give the default while nothing is saved. A damaged value (text or a
// record where a number, flag or date belongs) reads as the default with one
// error log naming it, so a bad save file cannot stop the game; the next
// write replaces it. Main thread.

#include <string>

#include "platform/values/DateTime.h"
#include "savegame/tree/SGNodePtr.h"

namespace DataSystem {

class SavedValue {
public:
    // The root value `root` of the default database.
    explicit SavedValue(const char* root);
    // The value root/key of the default database.
    SavedValue(const char* root, const char* key);
    // The value root/group/key (per-type values).
    SavedValue(const char* root, const char* group, const std::string& key);

    int GetInt(int defaultValue) const;
    void SetInt(int value) const;
    float GetFloat(float defaultValue) const;
    void SetFloat(float value) const;
    bool GetBool(bool defaultValue) const;
    void SetBool(bool value) const;
    std::string GetString(const std::string& defaultValue) const;
    void SetString(const std::string& value) const;
    // The minimum date while nothing is saved.
    platform::DateTime GetDateTime() const;
    void SetDateTime(platform::DateTime value) const;

private:
    template <class T, class Read>
    T ReadOr(T defaultValue, Read read) const;

    Morvane::SaveGameSystem::SGNodePtr m_node;
    std::string m_path;  // for the log line
};

}  // namespace DataSystem
