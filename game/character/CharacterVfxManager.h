#pragma once
// The effects a fighter makes: a hit effect and a bullet, each a new instance
// of its template under this object at every call. Main thread only.

#include "game/battle/Bullet.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace CharacterSystem {

class CharacterVfxManager : public platform::Behaviour {
public:
    platform::Ref<platform::ParticleSystem> hitVfx;
    platform::Ref<CombatSystem::Bullet> bullet;

    void Fields(platform::FieldVisitor& v) override {
        v("hitVfx", hitVfx);
        v("bullet", bullet);
    }

    // A new hit effect under this object, or nullptr without a template.
    platform::ParticleSystem* GetHitVfx();
    // A new bullet under this object, or nullptr without a template.
    CombatSystem::Bullet* GetBullet();
};

}  // namespace CharacterSystem
