#pragma once
// The only kind of character: one model per level (its level manager), a
// die effect, a death routine that returns the member to its pool, and the
// walk to a board cell. Main thread only.

#include "game/character/Character.h"
#include "game/character/CharacterLevelManager.h"
#include "game/character/IMove.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace CharacterSystem {

class NormalCharacter : public Character, public IMove {
public:
    // Seconds of the walk from the road to a board cell.
    static constexpr float moveFromRoadToCellDuration = 0.75f;

    platform::Ref<CharacterLevelManager> characterLevelManager;
    platform::Ref<platform::ParticleSystem> dieVfx;

    void Fields(platform::FieldVisitor& v) override;

    void Start() override { SetLevel(level); }

    // Starts the death routine on this member: models hidden at once (the die
    // effect played first when `playVfx`), back to the pool once the effect's
    // duration less 0.75 s of real time has passed. The routine ends with the
    // member's activity: a member put back into its pool meanwhile is not
    // touched again by it.
    void Destroy(bool playVfx) override;
    void DestroyInstantly() override;
    float GetSize() const override;
    void ResetAllProperties() override;
    void SetLevel(int lv) override;
    void SetAnim(CharacterAnimType animType) override;

    void MoveToPosition(platform::Vector3 position) override;
    void MoveToPositionCallback(platform::Vector3 position, std::function<void()> callback) override;

private:
    platform::Routine DeathTimeline(bool playVfx);
    // Back into characterPool, when it still exists.
    void PutInPool();
};

}  // namespace CharacterSystem
