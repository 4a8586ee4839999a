#pragma once
// The character component shared by crowd members, board characters, enemies
// and fighters: its type, level and the flags the road objects and the level
// flow set on it. Main thread only.

#include <memory>
#include <string>

#include "game/character/CharacterAnimType.h"
#include "game/character/CharacterType.h"
#include "platform/core/Behaviour.h"

namespace Morvane::PoolSystem {
template <class TComp>
class Pool;
}

namespace CharacterSystem {

class Character : public platform::Behaviour {
public:
    // The crowd count right after this member joined, as text; only written.
    std::string id;
    CharacterType characterType = CharacterType::Null;
    // Taken out of steering by a road object (grabbed, falling).
    bool isHavingEnemy = false;
    // A road object's jump tween runs on it.
    bool isJumping = false;
    // Set by the level flow once the member reached its board cell.
    bool willMoveToBoard = false;
    // The resting height: the spawn height, changed by jumps and height changes.
    float actualY = 0;
    // The pool the member was taken from; empty for characters placed in
    // scenes or board cells. Weak: the pool goes with its scene.
    std::weak_ptr<Morvane::PoolSystem::Pool<Character>> characterPool;
    // Index of the shown level model.
    std::int32_t level = 0;

    void Fields(platform::FieldVisitor& v) override;

    // Leaves the crowd: back to its pool, with the die effect when `playVfx`.
    virtual void Destroy(bool playVfx) = 0;
    // Back to its pool at once.
    virtual void DestroyInstantly() = 0;
    // The radius of its capsule collider.
    virtual float GetSize() const = 0;
    // The state of a member fresh from its pool.
    virtual void ResetAllProperties() = 0;
    virtual void SetLevel(int lv) = 0;
    virtual void SetAnim(CharacterAnimType animType) = 0;
};

}  // namespace CharacterSystem
