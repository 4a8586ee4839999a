/*
 * Sends a member up in a local jump tween and puts it back to running when the tween completes.
 */
#include "game/collect/JumpBooster.h"

#include "game/collect/RoadContact.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace CollectSystem {

void JumpBooster::Activate(TriggerInfo info) {
    CharacterSystem::Character* member = RoadContact::Of(info).member;
    if (!member || member->isHavingEnemy) return;
    member->SetAnim(CharacterSystem::CharacterAnimType::Jump);
    member->isJumping = true;
    platform::Transform* t = member->transform();
    // Saved before the tween moves the transform, as AllyTriggerable reads actualY for the height
    // of the member it adds.
    member->actualY = t->localPosition().y;
    soundJump.Play();
    // The member may be removed in mid-jump, so the callback holds a Ref and tests it.
    platform::Ref<CharacterSystem::Character> ref(member);
    platform::Tweens::LocalJump(t, t->localPosition(), jumpHeight, 1, jumpDuration).OnComplete([ref] {
        if (CharacterSystem::Character* m = ref.Lock()) {
            m->isJumping = false;
            m->SetAnim(CharacterSystem::CharacterAnimType::Run);
        }
    });
}

}  // namespace CollectSystem
