#pragma once
// Shows either its ally group or its enemy group at start, by a weighted
// draw: percents[0] weighs the enemy outcome, the other entries together the
// ally outcome. Main thread only.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ObstacleBehaviourSystem {

class NeutralCharacterSpawner : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> allySpawner;
    platform::Ref<platform::SceneObject> enemySpawner;
    std::vector<float> percents;

    void Fields(platform::FieldVisitor& v) override {
        v("allySpawner", allySpawner);
        v("enemySpawner", enemySpawner);
        v("percents", percents);
    }
    // Logs each missing editor reference.
    void Awake() override;
    void Start() override;
};

}  // namespace ObstacleBehaviourSystem
