#pragma once
// The scene component that drives a level through its states. The first one
// created is the instance; a second destroys its own object at creation.
// Main thread only.

#include "game/level/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace LevelSystem {

class LevelController : public platform::Behaviour {
public:
    // The live instance, or nullptr.
    static LevelController* Instance() { return instance.Lock(); }

    GameState gameState = GameState::WaitInput;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<LevelController> instance;
};

}  // namespace LevelSystem
