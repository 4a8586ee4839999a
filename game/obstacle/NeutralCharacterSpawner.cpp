/*
 * Makes one weighted draw in Start and switches the two groups to opposite states.
 */
#include "game/obstacle/NeutralCharacterSpawner.h"

#include "framework/random/RandomUtil.h"
#include "game/collect/MissingReference.h"
#include "platform/core/SceneObject.h"

namespace ObstacleBehaviourSystem {

void NeutralCharacterSpawner::Awake() {
    CollectSystem::CheckReference(this, "NeutralCharacterSpawner", "allySpawner", allySpawner.IsAlive());
    CollectSystem::CheckReference(this, "NeutralCharacterSpawner", "enemySpawner", enemySpawner.IsAlive());
}

void NeutralCharacterSpawner::Start() {
    // The draw yields an index into percents: with {30, 70}, index 0 comes up about 30% of the
    // time and shows the enemies, index 1 the allies.
    const float index = Utils::RandomUtil::GetRandomFloat(percents);
    const bool enemy = index == 0;
    if (platform::SceneObject* e = enemySpawner.Lock()) e->SetActive(enemy);
    if (platform::SceneObject* a = allySpawner.Lock()) a->SetActive(!enemy);
}

}  // namespace ObstacleBehaviourSystem
