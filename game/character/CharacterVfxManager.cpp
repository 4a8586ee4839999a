/*
 * Spawns a fighter's hit effects and bullets by instantiating a template under this object at each
 * call; no instance is remembered here, so the returned pointer is the caller's handle to it.
 */
#include "game/character/CharacterVfxManager.h"

#include "platform/core/Engine.h"

namespace CharacterSystem {

platform::ParticleSystem* CharacterVfxManager::GetHitVfx() {
    const platform::ParticleSystem* model = hitVfx.Lock();
    if (!model) return nullptr;
    return platform::Engine::Require().Instantiate<platform::ParticleSystem>(model, transform());
}

CombatSystem::Bullet* CharacterVfxManager::GetBullet() {
    const CombatSystem::Bullet* model = bullet.Lock();
    if (!model) return nullptr;
    return platform::Engine::Require().Instantiate<CombatSystem::Bullet>(model, transform());
}

}  // namespace CharacterSystem
