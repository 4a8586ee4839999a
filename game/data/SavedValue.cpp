/*
 * Binds one slot of the default save database to typed getters and setters. A constructor looks
 * the node up once and keeps it with a readable path. The getters go through ReadOr, which turns a
 * missing node or a failed read into the caller's default, while the setters write straight to the
 * node and do nothing without one.
 */
#include "game/data/SavedValue.h"

#include <exception>

#include "platform/core/Log.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace DataSystem {

using Morvane::SaveGameSystem::SaveGame;

SavedValue::SavedValue(const char* root) : m_node(SaveGame::Default()[root]), m_path(root) {}

SavedValue::SavedValue(const char* root, const char* key)
    : m_node(SaveGame::Default()[root][key]), m_path(std::string(root) + "/" + key) {}

// The first piece is made a std::string because two plain character pointers cannot be joined with
// +. Root "a", group "b" and key "c" give the log path "a/b/c".
SavedValue::SavedValue(const char* root, const char* group, const std::string& key)
    : m_node(SaveGame::Default()[root][group][key]), m_path(std::string(root) + "/" + group + "/" + key) {}

template <class T, class Read>
T SavedValue::ReadOr(T defaultValue, Read read) const {
    // No node is an ordinary case and stays silent; only a read that throws is logged.
    if (!m_node) return defaultValue;
    try {
        return read(*m_node);
    } catch (const std::exception& e) {
        platform::Log::Error("Cannot read the saved value \"" + m_path + "\": " + e.what());
        return defaultValue;
    }
}

int SavedValue::GetInt(int defaultValue) const {
    return ReadOr(defaultValue, [defaultValue](const auto& node) { return node.GetInt(defaultValue); });
}
void SavedValue::SetInt(int value) const {
    if (m_node) m_node->SetInt(value);
}
float SavedValue::GetFloat(float defaultValue) const {
    return ReadOr(defaultValue, [defaultValue](const auto& node) { return node.GetFloat(defaultValue); });
}
void SavedValue::SetFloat(float value) const {
    if (m_node) m_node->SetFloat(value);
}
bool SavedValue::GetBool(bool defaultValue) const {
    return ReadOr(defaultValue, [defaultValue](const auto& node) { return node.GetBool(defaultValue); });
}
void SavedValue::SetBool(bool value) const {
    if (m_node) m_node->SetBool(value);
}
std::string SavedValue::GetString(const std::string& defaultValue) const {
    return ReadOr(defaultValue, [&defaultValue](const auto& node) { return node.GetString(defaultValue); });
}
void SavedValue::SetString(const std::string& value) const {
    if (m_node) m_node->SetString(value);
}
// Takes no default from the caller, so MinValue doubles as the "nothing saved" mark that callers
// compare with.
platform::DateTime SavedValue::GetDateTime() const {
    return ReadOr(platform::DateTime::MinValue(), [](const auto& node) { return node.GetDateTime(); });
}
void SavedValue::SetDateTime(platform::DateTime value) const {
    if (m_node) m_node->SetDateTime(value);
}

}  // namespace DataSystem
