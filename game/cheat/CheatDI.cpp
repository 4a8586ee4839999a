#include "game/cheat/CheatDI.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

using Morvane::SaveGameSystem::SaveGame;
using Morvane::SaveGameSystem::SGNodePtr;

SGNodePtr CheatDI::CheatNode() {
    auto db = SaveGame::Default();
    return db ? (*db)[cheat_key] : nullptr;
}

bool CheatDI::IsHidingUI() {
    return Read(hideUI_key);
}

void CheatDI::SetIsHidingUI(bool hiding) {
    Write(hideUI_key, hiding);
}

bool CheatDI::Read(const char* key) {
    SGNodePtr root = CheatNode();
    SGNodePtr node = root ? (*root)[key] : nullptr;
    if (!node) return false;
    try {
        return node->GetBool(false);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Cannot read the cheat flag \"") + key + "\": " + e.what());
        return false;
    }
}

void CheatDI::Write(const char* key, bool value) {
    SGNodePtr root = CheatNode();
    if (SGNodePtr node = root ? (*root)[key] : nullptr) node->SetBool(value);
}
