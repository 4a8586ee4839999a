#include "game/level/LevelController.h"

#include "platform/core/Engine.h"

namespace LevelSystem {

void LevelController::Awake() {
    if (LevelController* other = instance.Lock(); other && other != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
}

void LevelController::OnDestroy() {
    if (instance.Lock() == this) instance.Reset();
}

}  // namespace LevelSystem
