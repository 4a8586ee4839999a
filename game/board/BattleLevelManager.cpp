/*
 * Chooses and creates the enemy formation for the current level, and lists the enemies that stand
 * on the board. LoadLevel turns the level into a formation number, wrapping round when the levels
 * outrun the available formations, and keeps the created object in currentLevel. GetListEnemy
 * later reads the characters from that object, or from the board's enemy cells in cheat mode, so
 * outside cheat mode it is empty until LoadLevel has succeeded.
 */
#include "game/board/BattleLevelManager.h"

#include <map>

#include "game/board/BattleBoardManager.h"
#include "game/campaign/LevelDI.h"
#include "game/cheat/CheatDI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace BattleBoardSystem {

std::string BattleLevelManager::FormationPath(int number) {
    return std::string(battleFolder) + "/" + battleLevelPrefix + std::to_string(number);
}

// Taking 1 off before the remainder and adding it back keeps the result within 1 to count. With 10
// formations, level 10 stays 10, level 11 becomes 1, level 20 becomes 10 and level 21 becomes 1. A
// count of 0 or less returns the level unchanged.
int BattleLevelManager::FormationNumber(int level, int count) {
    if (count <= 0 || level <= count) return level;
    return (level - 1) % count + 1;
}

// Tries the numbers upwards from 1 and stops at the first one that cannot be read, so formations
// must be numbered without gaps: with 1, 2 and 4 present the count is 2.
int BattleLevelManager::FormationCount() {
    // Counted once for each asset folder: the formations do not change while the game runs.
    static std::map<std::string, int> counts;
    const platform::Resources& resources = platform::Engine::Require().resources();
    const std::string key = resources.assetsFolder().string();
    if (auto found = counts.find(key); found != counts.end()) return found->second;
    int count = 0;
    while (resources.ReadText(FormationPath(count + 1))) ++count;
    counts.emplace(key, count);
    return count;
}

void BattleLevelManager::LoadLevel() {
    const int level = DataSystem::LevelDI::GetCurrentLevel();
    int number = level;
    // With a count of 0 the level's own number is still tried, and the load below decides whether
    // it exists.
    if (const int count = FormationCount(); count > 0 && level > count) {
        number = FormationNumber(level, count);
        platform::Log::Info("Battle level " + std::to_string(level) +
                            " is not authored, playing battle level " + std::to_string(number));
    }
    platform::Engine& engine = platform::Engine::Require();
    const platform::SceneObject* model =
        engine.resources().Load<platform::SceneObject>(FormationPath(number));
    if (!model) return;  // logged by the loader
    // Created as a child of this object.
    currentLevel = engine.Instantiate(model, transform());
}

// The pointers are not owned and the list is built anew on each call.
std::vector<CharacterSystem::Character*> BattleLevelManager::GetListEnemy() const {
    std::vector<CharacterSystem::Character*> out;
    if (CheatSystem::CheatDI::CheatStatus()) {
        if (const BattleBoardManager* board = BattleBoardManager::Instance())
            for (const auto& ref : board->listEnemyMergeCells)
                if (MergeCellManager* cell = ref.Lock())
                    if (CharacterSystem::Character* c = cell->GetCurrentActiveCharacter()) out.push_back(c);
        return out;
    }
    const platform::SceneObject* formation = currentLevel.Lock();
    if (!formation) return out;
    // Only direct children of the formation are looked at, so a Character nested deeper is not
    // listed.
    for (platform::Transform* child : formation->transform()->children())
        if (auto* c = child->gameObject()->GetComponent<CharacterSystem::Character>()) out.push_back(c);
    return out;
}

}  // namespace BattleBoardSystem
