#pragma once
// The level flow's scene singleton, holding the level's game state. At
// creation it becomes Instance unless another instance holds it, in which
// case it destroys its own object; at destruction it clears Instance if it
// holds it. It lives with its scene (not kept across loads). Main thread.

#include "game/character/CharacterType.h"
#include "game/level/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace LevelSystem {

class LevelController : public platform::Behaviour {
public:
    // The live controller, or nullptr.
    static LevelController* Instance() { return instance.Lock(); }

    GameState gameState = GameState::WaitInput;

    // What the board calls on the level flow.
    // The board's drag input on or off (popups over the board switch it off).
    void SetEnableMerge(bool flag);
    // A merge reached a new highest level of `ct`: the new-character popup's entry.
    void OnUnlockNewCharacter(CharacterSystem::CharacterType ct, int level);

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_duplicate = false;
    static inline platform::Ref<LevelController> instance;
};

}  // namespace LevelSystem
