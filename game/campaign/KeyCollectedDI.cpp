#include "game/campaign/KeyCollectedDI.h"

#include <algorithm>

#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace DataSystem {

namespace {

Morvane::SaveGameSystem::SGNodePtr Node() {
    return Morvane::SaveGameSystem::SaveGame::Default()[KeyCollectedDI::keyCollected_key];
}

void Store(int count) {
    if (auto node = Node()) node->SetInt(count);
}

}  // namespace

int KeyCollectedDI::GetKeyNumber() {
    auto node = Node();
    return node ? node->GetInt(0) : 0;
}

bool KeyCollectedDI::PlusKey(int n) {
    const int count = GetKeyNumber();
    if (count == maxKey) return false;
    Store(std::min(count + n, maxKey));
    return true;
}

void KeyCollectedDI::MinusKey(int n) {
    Store(std::max(GetKeyNumber() - n, 0));
}

}  // namespace DataSystem
