#pragma once
// Loads the level's enemy formation, "Prefab/Battle/Battle Level <N>", as a
// child. A level past the last authored formation plays the authored ones in
// turn: formation ((N - 1) mod K) + 1, K being the number of formations
// numbered from 1 without a gap (counted once per asset folder). Main thread only.

#include <string>
#include <vector>

#include "game/character/Character.h"
#include "platform/core/Behaviour.h"

namespace BattleBoardSystem {

class BattleLevelManager : public platform::Behaviour {
public:
    static constexpr const char* battleFolder = "Prefab/Battle";
    static constexpr const char* battleLevelPrefix = "Battle Level ";

    platform::Ref<platform::SceneObject> currentLevel;

    // Instantiates the formation of the saved current level.
    void LoadLevel();
    // Cheat mode: the shown characters of the enemy cells; otherwise the
    // Character of every direct child of the formation, in child order.
    std::vector<CharacterSystem::Character*> GetListEnemy() const;

    // The formation number played on `level` given `count` authored ones (>= 1).
    static int FormationNumber(int level, int count);
    // The number of authored formations numbered from 1 without a gap.
    static int FormationCount();
    static std::string FormationPath(int number);
};

}  // namespace BattleBoardSystem
