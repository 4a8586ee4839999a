#pragma once
// One TNT of a group: hidden under the road until a button raises it; its
// explosion removes every crowd member within its radius, then it hides.
// Main thread only.

#include "framework/sound/SoundData.h"
#include "game/obstacle/IActivatedByButton.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/ParticleSystem.h"

namespace ObstacleBehaviourSystem {

class TNT : public platform::Behaviour, public ItemWithButton::IActivatedByButton {
public:
    float heightHidden = 0;
    float heightShown = 0;
    float showDuration = 0;
    float affectRadius = 0;
    platform::LayerMask layerAffect;
    platform::Ref<platform::ParticleSystem> explosionVfx;
    Morvane::SoundSystem::SoundData soundDetonation;
    bool isExploded = false;

    void Fields(platform::FieldVisitor& v) override;
    // Logs each missing editor reference.
    void Awake() override;
    // Hidden, at heightHidden.
    void Start() override;
    // Shown and raised; its manager learns that a bomb is showing.
    void Activate(platform::SceneObject* activator) override;
    void Explode();

private:
    platform::Routine HideAfterEffect(float seconds);
};

}  // namespace ObstacleBehaviourSystem
