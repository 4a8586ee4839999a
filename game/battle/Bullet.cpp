/*
 * Takes one reusable bullet through launch, flight, hit and return. FollowTarget arms it, Update
 * moves it towards an aim point worked out anew in each frame, and Hit deals the damage and ends
 * in ResetBullet. The reset clears the target, which leaves Update idle until the next launch.
 */
#include "game/battle/Bullet.h"

#include "game/battle/RangeCombat.h"
#include "game/character/NormalCharacter.h"
#include "platform/core/Time.h"

namespace CombatSystem {

void Bullet::Fields(platform::FieldVisitor& v) {
    v("minDistanceEffect", minDistanceEffect);
    v("bulletSpeed", bulletSpeed);
}

void Bullet::Start() {
    originalLocalPos = transform()->localPosition();
    m_started = true;
}

void Bullet::FollowTarget(platform::Transform* t) {
    if (!m_started) {
        // The first shot comes before the start callback: keep the spawn point now.
        originalLocalPos = transform()->localPosition();
        m_started = true;
    }
    target = t;
    isFollowingTarget = true;
}

platform::Vector3 Bullet::AimPoint(const platform::Transform* t) const {
    const auto* normal = dynamic_cast<const CharacterSystem::NormalCharacter*>(
        t->gameObject()->GetComponent<CharacterSystem::Character>());
    // A character of another class, a missing level manager and a level without a head all lead to
    // the same fallback, the target's own position.
    const CharacterSystem::CharacterLevelManager* levels =
        normal ? normal->characterLevelManager.Lock() : nullptr;
    const platform::Transform* head = levels ? levels->GetCharactersHeadAtLevel(normal->level) : nullptr;
    return head ? head->position() : t->position();
}

void Bullet::Update() {
    const platform::Transform* t = target.Lock();
    if (!t) return;
    const CharacterCombat* opponent = CombatOf(t);
    if (!opponent || opponent->currentHealth <= 0) {
        ResetBullet();
        return;
    }
    const platform::Vector3 aim = AimPoint(t);
    if (isFollowingTarget) {
        const platform::Vector3 from = transform()->position();
        const platform::Vector3 to = aim - from;
        const float length = glm::length(to);
        const float step = bulletSpeed * platform::Time::deltaTime();
        // The last step lands on the aim instead of passing it, and a length of 0 takes that
        // branch too, so there is no division by zero. At speed 20 and a frame of 0.02 s the step
        // is 0.4: from 1.0 away the bullet gets to 0.6, from 0.3 it arrives.
        transform()->set_position(length <= step ? aim : from + to * (step / length));
    }
    // Measured after the move, so arrival and hit can fall in the same frame.
    if (glm::distance(transform()->position(), aim) <= minDistanceEffect) Hit();
}

void Bullet::Hit() {
    isFollowingTarget = false;
    platform::Transform* t = target.Lock();
    CharacterCombat* opponent = CombatOf(t);
    // The damage comes from the RangeCombat above the bullet in the hierarchy; a bullet moved out
    // from under its shooter would deal 0.
    const RangeCombat* shooter = GetComponentInParent<RangeCombat>(true);
    if (ICombat* combat = opponent ? opponent->Combat() : nullptr)
        combat->TakeDamage(CombatData{gameObject(), t->gameObject(), shooter ? shooter->DamagePerHit : 0.0f});
    if (platform::ParticleSystem* fx = explodeVfx.Lock()) {
        // The effect takes the impact position now, because ResetBullet moves the bullet back to
        // its start.
        fx->transform()->set_position(transform()->position());
        fx->Play();
    }
    ResetBullet();
}

void Bullet::ResetBullet() {
    isFollowingTarget = false;
    target.Reset();
    gameObject()->SetActive(false);
    transform()->set_localPosition(originalLocalPos);
    transform()->set_localRotation(platform::Quaternion(1, 0, 0, 0));
}

}  // namespace CombatSystem
