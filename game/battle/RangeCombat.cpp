/*
 * Keeps a standing fighter shooting at its opponent. Update turns it to the target, lets
 * CheckTarget replace an opponent that is gone, and calls Fight once for each spell of shooting,
 * with isFighting as the latch. Shots come from the animation event that Fight subscribes to,
 * which runs FireBullet. The bullet and its hit effect are fetched on demand, kept between shots
 * and destroyed by StopFight.
 */
#include "game/battle/RangeCombat.h"

#include "framework/animation/AnimationEventAdapter.h"
#include "game/battle/CombatController.h"
#include "game/character/CharacterVfxManager.h"
#include "game/cheat/CheatDI.h"
#include "platform/core/Engine.h"

namespace CombatSystem {

using CharacterSystem::CharacterAnimType;

void RangeCombat::Fields(platform::FieldVisitor& v) {
    CharacterCombat::Fields(v);
    v("soundEnemy", soundEnemy);
    v("soundPlayer", soundPlayer);
}

void RangeCombat::Start() {
    currentHealth = MaxHealth;
    if (isOnEnemySide && !CheatSystem::CheatDI::CheatStatus())
        if (platform::SceneObject* model = CurrentModel())
            model->transform()->set_localRotation(platform::Quaternion(1, 0, 0, 0));
}

// The replacement is stored directly, since a fighter that does not walk has no movement to start.
bool RangeCombat::CheckTarget() {
    return CheckTargetDead([](CharacterCombat& self, platform::Transform* next) { self.target = next; });
}

void RangeCombat::Update() {
    if (!InFight()) return;
    // Starts as true so that a dead fighter, which skips the check, still ends in the branch that
    // stops the shooting.
    bool targetGone = true;
    if (!IsDeath()) {
        if (platform::Transform* t = target.Lock()) transform()->LookAt(t->position());
        targetGone = CheckTarget();
    }
    if (IsDeath() || targetGone) {
        // Opens the latch again, so a later frame with a living opponent calls Fight and restarts
        // the attack animation.
        isFighting = false;
        return;
    }
    // The target is locked again here because CheckTarget may have changed it since the turn
    // above.
    const CharacterCombat* opponent = CombatOf(target.Lock());
    if (opponent && !opponent->IsDeath() && !isFighting) {
        isFighting = true;
        Fight();
    }
}

void RangeCombat::Fight() {
    if (CharacterSystem::Character* c = character.Lock()) c->SetAnim(CharacterAnimType::Attack);
    // One subscription for the fighter's life: a new target reuses it.
    if (m_fire) return;
    platform::SceneObject* model = CurrentModel();
    // If the model has no adapter, m_fire stays empty and the next Fight tries again.
    auto* adapter = model ? model->GetComponent<AnimationEventAdapter>() : nullptr;
    if (adapter)
        m_fire = adapter->SubscribeUntilDestroy(
            "fire bullet", [this] { FireBullet(); }, gameObject());
}

void RangeCombat::FireBullet() {
    platform::Transform* t = target.Lock();
    if (IsDeath() || !t) return;
    platform::SceneObject* model = CurrentModel();
    auto* vfx = model ? model->GetComponent<CharacterSystem::CharacterVfxManager>() : nullptr;
    // Bullet and effect are renewed independently, each only when the held one no longer exists.
    // If the model yields no bullet, the shot is dropped before any sound is played.
    if (vfx && !bullet.IsAlive()) bullet = vfx->GetBullet();
    if (vfx && !hitVfx.IsAlive()) hitVfx = vfx->GetHitVfx();
    Bullet* b = bullet.Lock();
    if (!b) return;
    // Handed over on every shot, because the effect may have been fetched anew while the bullet
    // stayed the same.
    b->explodeVfx = hitVfx;
    (isOnEnemySide ? soundEnemy : soundPlayer).Play();
    b->gameObject()->SetActive(true);
    b->FollowTarget(t);
}

void RangeCombat::TakeDamage(const CombatData& combatData) {
    if (IsDeath()) return;
    MinusHp(combatData.damageTaken);
}

// isFighting is not touched here; Update clears it when it next sees the dead fighter in the Fight
// state.
void RangeCombat::Die() {
    if (CharacterSystem::Character* c = character.Lock()) {
        c->SetAnim(CharacterAnimType::Die);
        if (CombatController* controller = CombatController::Instance()) controller->OnCharacterDie(c);
    }
}

void RangeCombat::StopFight() {
    platform::Engine& engine = platform::Engine::Require();
    if (platform::ParticleSystem* fx = hitVfx.Lock()) engine.Destroy(fx->gameObject());
    if (Bullet* b = bullet.Lock()) engine.Destroy(b->gameObject());
    // Both references are emptied, so a later shot would fetch a new effect and a new bullet.
    hitVfx.Reset();
    bullet.Reset();
}

}  // namespace CombatSystem
