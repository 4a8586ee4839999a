#pragma once
// A spiked ball whose spikes go in and out forever: out and harmful for
// 1.5 s of real time, then in (harmless), then out again. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace ObstacleBehaviourSystem {

class ImmobileSphere : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> spike;
    platform::Ref<platform::SceneObject> spikeDamage;
    float spikeInDuration = 0;
    float spikeOutDuration = 0;

    void Fields(platform::FieldVisitor& v) override;
    // Logs each missing editor reference.
    void Awake() override;
    void Start() override;

private:
    platform::Routine WaitThenSpikesIn();
    void SpikesIn();
    void SpikesOut();
};

}  // namespace ObstacleBehaviourSystem
