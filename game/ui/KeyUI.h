#pragma once
// One slot of the collected-keys indicator: a locked and an unlocked key, and
// the unlock effect (a shake, a scale pulse and particles). Main thread.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace platform {
class ParticleSystem;
}

namespace UI {

class KeyUI : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> keyLocked;
    platform::Ref<platform::SceneObject> keyUnlocked;
    platform::Ref<platform::ParticleSystem> unlockVfx;
    platform::Vector3 scaleEff{1.1f, 1.1f, 1.1f};
    float scaleDuration = 0.5f;
    bool isLocked = true;

    void Fields(platform::FieldVisitor& v) override;

    // Locked shows the locked key, else the unlocked one.
    void SetKey(bool flag);
    // Unlocks with the shake, the scale pulse and the particles.
    void ShowKeyUnlocked();
};

}  // namespace UI
