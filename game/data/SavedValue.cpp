#include "game/data/SavedValue.h"

#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace DataSystem {

SavedValue::SavedValue(const char* root, const char* key)
    : m_node(Morvane::SaveGameSystem::SaveGame::Default()[root][key]) {}

int SavedValue::GetInt(int defaultValue) const {
    return m_node ? m_node->GetInt(defaultValue) : defaultValue;
}
void SavedValue::SetInt(int value) const {
    if (m_node) m_node->SetInt(value);
}
platform::DateTime SavedValue::GetDateTime() const {
    return m_node ? m_node->GetDateTime() : platform::DateTime::MinValue();
}
void SavedValue::SetDateTime(platform::DateTime value) const {
    if (m_node) m_node->SetDateTime(value);
}

}  // namespace DataSystem
