#pragma once
// The battle of one level: the board's characters against the level's enemy
// formation. At the fight start it rebuilds the navigation mesh, reads every
// fighter's stats, drops fighters without health, assigns each fighter its
// nearest opponent and hides the board gifts; deaths leave their team, and
// the first empty team ends the battle once (latched): no players is a loss,
// no enemies a win. A scene singleton on the board (a second one destroys its
// own object). Main thread only.

#include <vector>

#include "game/character/Character.h"
#include "platform/core/Behaviour.h"
#include "platform/nav/NavMeshSurface.h"

namespace CombatSystem {

class CombatController : public platform::Behaviour {
public:
    // The live controller, or nullptr.
    static CombatController* Instance() { return instance.Lock(); }

    std::vector<platform::Ref<CharacterSystem::Character>> listEnemyCharacter;
    std::vector<platform::Ref<CharacterSystem::Character>> listPlayerCharacter;
    platform::Ref<platform::NavMeshSurface> surface;
    platform::Ref<platform::SceneObject> confetti;
    bool levelOver = false;
    float totalCoinEarned = 0;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void StartFight();
    // The win's celebration: confetti, and every living player fighter turns round and celebrates.
    void DoCharacterCelebrate();
    // A fighter died: an enemy pays its reward; it leaves its team, and an empty team ends the battle.
    void OnCharacterDie(CharacterSystem::Character* character);
    // The nearest living opponent of either side from `position` (the earlier
    // in list order on a tie); an empty list ends the battle and gives nullptr.
    platform::Transform* GetNearestEnemyCharacter(const platform::Vector3& position);
    platform::Transform* GetNearestPlayerCharacter(const platform::Vector3& position);
    void InitCoinEarned() { totalCoinEarned = 0; }
    void RebuildNavMesh();

private:
    void AssignTarget();
    // Reads the stats of every fighter of `team`; one without health leaves it.
    static void ReadStatsAndDropDead(std::vector<platform::Ref<CharacterSystem::Character>>& team);
    platform::Transform* GetNearest(std::vector<platform::Ref<CharacterSystem::Character>>& team,
                                    const platform::Vector3& position, bool enemies);
    void OnWin();
    void OnLoose();
    void Complete(bool win);

    bool m_duplicate = false;
    static inline platform::Ref<CombatController> instance;
};

}  // namespace CombatSystem
