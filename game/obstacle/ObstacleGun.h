#pragma once
// A gun whose bullet flies along local z to bulletZDestination and starts
// over from its start position, forever. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace ObstacleBehaviourSystem {

class ObstacleGun : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> bullet;
    float bulletZDestination = 0;
    float fireDuration = 0;

    void Fields(platform::FieldVisitor& v) override {
        v("bullet", bullet);
        v("bulletZDestination", bulletZDestination);
        v("fireDuration", fireDuration);
    }
    // Logs each missing editor reference.
    void Awake() override;
    void Start() override;
};

}  // namespace ObstacleBehaviourSystem
