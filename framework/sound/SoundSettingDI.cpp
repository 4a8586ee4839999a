#include "framework/sound/SoundSettingDI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace Morvane::SoundSystem {

using SaveGameSystem::SaveGame;
using SaveGameSystem::SGNodePtr;

SGNodePtr SoundSettingDI::Node(const char* key) {
    auto db = SaveGame::Default();
    if (!db) return nullptr;
    SGNodePtr root = (*db)[sound_setting_key];
    return root ? (*root)[key] : nullptr;
}

int SoundSettingDI::ToStoredPercent(float volume) {
    // The product stays a float, so that a level such as 0.29 (held as
    // 0.2899999...) gives 29 and not 28 as a wider product would.
    const float percent = volume * 100.0f;
    if (std::isnan(percent)) return 0;
    return static_cast<int>(std::clamp(percent, 0.0f, 100.0f));
}

float SoundSettingDI::Read(const char* key) {
    SGNodePtr node = Node(key);
    if (!node) return 1.0f;
    try {
        // A value outside 0..100 (an edited or damaged save) is brought back to a level.
        return std::clamp(static_cast<float>(node->GetInt(100)) / 100.0f, 0.0f, 1.0f);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Cannot read the saved volume \"") + key + "\": " + e.what());
        return 1.0f;
    }
}

void SoundSettingDI::Write(const char* key, float volume) {
    SGNodePtr node = Node(key);
    if (!node) return;
    node->SetInt(ToStoredPercent(volume));
}

}  // namespace Morvane::SoundSystem
