#pragma once
// The level flow's scene singleton, holding the level's game state. At
// creation it becomes Instance unless another instance holds it, in which
// case it destroys its own object; at destruction it clears Instance if it
// holds it. It lives with its scene (not kept across loads). Main thread.

#include "game/level/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace LevelSystem {

class LevelController : public platform::Behaviour {
public:
    // The live controller, or nullptr.
    static LevelController* Instance() { return instance.Lock(); }

    GameState gameState = GameState::WaitInput;

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_duplicate = false;
    static inline platform::Ref<LevelController> instance;
};

}  // namespace LevelSystem
