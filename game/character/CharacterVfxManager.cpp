#include "game/character/CharacterVfxManager.h"

#include "platform/core/Engine.h"

namespace CharacterSystem {

platform::ParticleSystem* CharacterVfxManager::GetHitVfx() {
    const platform::ParticleSystem* model = hitVfx.Lock();
    if (!model) return nullptr;
    return platform::Engine::Require().Instantiate<platform::ParticleSystem>(model, transform());
}

platform::SceneObject* CharacterVfxManager::GetBullet() {
    const platform::SceneObject* model = bullet.Lock();
    if (!model) return nullptr;
    return platform::Engine::Require().Instantiate(model, transform());
}

}  // namespace CharacterSystem
