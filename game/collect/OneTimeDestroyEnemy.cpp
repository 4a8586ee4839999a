/*
 * Carries one member to the enemy over half a second and removes it from the crowd on arrival.
 * Activate sets two flags at once, isActivated here and isHavingEnemy on the member, and then
 * starts the tween. The tween's callback does the removal, hides this object and detaches the
 * member, so until it runs this class has not yet removed anyone.
 */
#include "game/collect/OneTimeDestroyEnemy.h"

#include "game/character/CharacterAnimType.h"
#include "game/collect/MissingReference.h"
#include "game/collect/RoadContact.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace CollectSystem {

void OneTimeDestroyEnemy::Awake() {
    CollectSystem::CheckReference(this, "OneTimeDestroyEnemy", "enemy", enemy.IsAlive());
}

void OneTimeDestroyEnemy::Activate(TriggerInfo info) {
    if (isActivated) return;
    const RoadContact contact = RoadContact::Of(info);
    // A member that is already taken doesn't use up the enemy, which waits for the next free one.
    if (!contact.member || contact.member->isHavingEnemy) return;
    contact.member->isHavingEnemy = true;
    isActivated = true;
    platform::Transform* e = enemy.Lock();
    if (e)
        if (auto* animator = e->GetComponentInChildren<platform::Animator>())
            animator->Play(CharacterSystem::CharacterAnimNameExtension::ToString(
                CharacterSystem::CharacterAnimType::Attack));
    platform::Transform* t = contact.member->transform();
    t->LookAt(transform()->position());
    // Member, crowd or enemy may be gone before the half second is over, so the callback holds
    // Refs and tests each.
    platform::Ref<CharacterSystem::Character> member(contact.member);
    platform::Ref<CharacterSystem::CharacterManager> crowd(contact.crowd);
    platform::Ref<OneTimeDestroyEnemy> self(this);
    // The target is a point read now; without an enemy transform it is this object's own position.
    platform::Tweens::Move(t, e ? e->position() : transform()->position(), 0.5f)
        .OnComplete([member, crowd, self] {
            CharacterSystem::Character* m = member.Lock();
            if (CharacterSystem::CharacterManager* c = crowd.Lock(); c && m)
                c->DestroyOneParticularCharacter(m, true);
            if (OneTimeDestroyEnemy* s = self.Lock()) s->gameObject()->SetActive(false);
            // It stays where it is while its death routine runs.
            if (m) m->transform()->SetParent(nullptr, true);
        });
}

}  // namespace CollectSystem
