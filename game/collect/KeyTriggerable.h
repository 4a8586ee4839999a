#pragma once
// A key on the road: the first touch collects it (reported to the level
// flow once, however many members touch it in the same step), plays its
// effect and hides the key. Main thread only.

#include "game/collect/ITriggerable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace CollectSystem {

class KeyTriggerable : public platform::Behaviour, public ITriggerable {
public:
    platform::Ref<platform::ParticleSystem> collectVfx;
    platform::Ref<platform::SceneObject> key;
    bool isCollected = false;

    void Fields(platform::FieldVisitor& v) override {
        v("collectVfx", collectVfx);
        v("key", key);
    }
    // Logs each missing editor reference.
    void Awake() override;
    void Activate(TriggerInfo info) override;
};

}  // namespace CollectSystem
