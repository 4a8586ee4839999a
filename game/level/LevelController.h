#pragma once
// The level flow's scene singleton, holding the level's game state. At
// creation it becomes Instance unless another instance holds it, in which
// case it destroys its own object; at destruction it clears Instance if it
// holds it. It lives with its scene (not kept across loads). Main thread.

#include <cstdint>

#include "game/character/CharacterType.h"
#include "game/level/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class CameraFollow;

namespace LevelSystem {

class LevelController : public platform::Behaviour {
public:
    // The live controller, or nullptr.
    static LevelController* Instance() { return instance.Lock(); }

    GameState gameState = GameState::WaitInput;

    // --- What the road objects call on the level flow. ---
    // The camera-follow component.
    platform::Ref<CameraFollow> cameraController;
    // Keys picked up on the road, with their number; the HUD's key count listens.
    platform::Event<std::int32_t> onKeyCollected;
    // A key pickup reports its key.
    void OnKeyCollected(std::int32_t numberCollected);
    // A height change moves the camera's height offset (CameraFollow::DoJump).
    void ChangeHeightCamera(float offsetAdded, float jumpPower, float duration);

    void Fields(platform::FieldVisitor& v) override;

    // --- What the board calls on the level flow. ---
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
