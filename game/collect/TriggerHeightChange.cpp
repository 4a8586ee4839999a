/*
 * Makes a crowd member that touches the trigger jump to a height offset from where it stands.
 * Activate runs for each touch: it sets the member's state, starts a tween and returns, and the
 * tween's completion callback later sets the member running again. Two flags on the trigger limit
 * the camera move and the label offset to one time each.
 */
#include "game/collect/TriggerHeightChange.h"

#include "game/collect/RoadContact.h"
#include "game/level/LevelController.h"
#include "game/track/PlayerController.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace CollectSystem {

void TriggerHeightChange::Activate(TriggerInfo info) {
    CharacterSystem::Character* member = RoadContact::Of(info).member;
    if (!member || member->isHavingEnemy) return;
    member->SetAnim(CharacterSystem::CharacterAnimType::Jump);
    member->isJumping = true;
    platform::Transform* t = member->transform();
    const platform::Vector3 lp = t->localPosition();
    platform::Ref<PlayerController> player(member->GetComponentInParent<PlayerController>());
    if (PlayerController* p = player.Lock()) p->SetEnableUI(false);
    member->actualY = lp.y + heightOffset;
    // With a zero or negative offset the start height is added: lp.y 2 and jumpPower 5 give power
    // 7.
    const float power = heightOffset > 0 ? jumpPower : lp.y + jumpPower;
    if (!isActivated) {
        if (auto* level = LevelSystem::LevelController::Instance())
            level->ChangeHeightCamera(heightOffset, power, durationToReachThatHeight);
        isActivated = true;
    }
    soundJump.Play();
    // The callback runs after the jump, when the member or trigger may be gone, so it holds
    // references to lock.
    platform::Ref<CharacterSystem::Character> ref(member);
    platform::Ref<TriggerHeightChange> self(this);
    const float offset = heightOffset;
    platform::Tweens::LocalJump(t, {lp.x, lp.y + heightOffset, lp.z}, power, 1, durationToReachThatHeight)
        .SetUpdate(platform::UpdateType::Fixed)
        .SetEase(platform::Ease::Flash)
        .OnComplete([ref, self, player, offset] {
            if (CharacterSystem::Character* m = ref.Lock()) {
                m->isJumping = false;
                m->SetAnim(CharacterSystem::CharacterAnimType::Run);
            }
            TriggerHeightChange* h = self.Lock();
            // Later landings stop here, after their own member has been set running.
            if (!h || h->isJumpCompletedOnce) return;
            h->isJumpCompletedOnce = true;
            if (PlayerController* p = player.Lock()) {
                p->SetEnableUI(true);
                p->SetOffsetUI(offset);
            }
        });
}

}  // namespace CollectSystem
