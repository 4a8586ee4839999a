#include "game/level/LevelController.h"

#include "platform/core/Engine.h"

namespace LevelSystem {

void LevelController::Awake() {
    if (LevelController* current = Instance(); current && current != this) {
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
}

void LevelController::OnDestroy() {
    if (!m_duplicate && Instance() == this) instance.Reset();
}

}  // namespace LevelSystem
