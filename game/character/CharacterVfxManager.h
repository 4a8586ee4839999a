#pragma once
// The effects a fighter makes: a hit effect and a bullet, each a new instance
// of its template under this object at every call. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace CharacterSystem {

class CharacterVfxManager : public platform::Behaviour {
public:
    platform::Ref<platform::ParticleSystem> hitVfx;
    platform::Ref<platform::SceneObject> bullet;

    void Fields(platform::FieldVisitor& v) override {
        v("hitVfx", hitVfx);
        v("bullet", bullet);
    }

    // A new hit effect under this object, or nullptr without a template.
    platform::ParticleSystem* GetHitVfx();
    // A new bullet under this object, or nullptr without a template.
    platform::SceneObject* GetBullet();
};

}  // namespace CharacterSystem
