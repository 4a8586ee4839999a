#include "game/collect/KeyTriggerable.h"

#include "game/collect/MissingReference.h"
#include "game/level/LevelController.h"
#include "platform/core/SceneObject.h"

namespace CollectSystem {

void KeyTriggerable::Awake() {
    CollectSystem::CheckReference(this, "KeyTriggerable", "key", key.IsAlive());
}

void KeyTriggerable::Activate(TriggerInfo) {
    // Several members enter the key's trigger in the same step: only the first collects it.
    if (isCollected) return;
    isCollected = true;
    if (auto* level = LevelSystem::LevelController::Instance()) level->OnKeyCollected(1);
    if (auto* vfx = collectVfx.Lock()) vfx->Play();
    if (auto* k = key.Lock()) k->SetActive(false);
}

}  // namespace CollectSystem
