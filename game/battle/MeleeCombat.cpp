/*
 * Runs a melee fighter as a loop of two states, walking with the agent on and isFighting false, or
 * striking with the agent off and isFighting true. Update compares the distance to the target with
 * minDistanceStartFight each frame and moves the fighter between the two through SetTarget and
 * Fight. Update itself deals no damage: the animation event set up by Fight calls GiveDamage,
 * which counts only while isFighting is true. Die leaves both states and then reports the death to
 * the CombatController.
 */
#include "game/battle/MeleeCombat.h"

#include <algorithm>

#include "framework/animation/AnimationEventAdapter.h"
#include "game/battle/CombatController.h"
#include "game/character/CharacterVfxManager.h"
#include "game/cheat/CheatDI.h"
#include "platform/core/Time.h"

namespace CombatSystem {

using CharacterSystem::CharacterAnimType;

void MeleeCombat::Fields(platform::FieldVisitor& v) {
    CharacterCombat::Fields(v);
    v("agent", agent);
    v("minDistanceStartFight", minDistanceStartFight);
    v("soundEnemyWeapon", soundEnemyWeapon);
    v("soundEnemyNoWeapon", soundEnemyNoWeapon);
    v("soundPlayerWeapon", soundPlayerWeapon);
    v("soundPlayerNoWeapon", soundPlayerNoWeapon);
    v("listLevelHasWeapon", listLevelHasWeapon);
}

void MeleeCombat::SetAgentEnabled(bool enabled) {
    if (platform::NavMeshAgent* a = agent.Lock()) a->set_enabled(enabled);
}

// The agent stays off until SetTarget turns it on, so the fighter does not navigate before it has
// been given an opponent.
void MeleeCombat::Start() {
    SetAgentEnabled(false);
    if (isOnEnemySide && !CheatSystem::CheatDI::CheatStatus())
        if (platform::SceneObject* model = CurrentModel())
            model->transform()->set_localRotation(platform::Quaternion(1, 0, 0, 0));
}

// Serves both as the order to take a new opponent and as the way back from striking to walking.
// Update also calls it on every frame spent out of range, so the destination follows a target that
// moves.
void MeleeCombat::SetTarget(platform::Transform* t) {
    if (IsDeath()) return;
    SetAgentEnabled(true);
    isFighting = false;
    if (CharacterSystem::Character* c = character.Lock()) c->SetAnim(CharacterAnimType::Walk);
    target = t;
    if (platform::NavMeshAgent* a = agent.Lock(); a && t) a->SetDestination(t->position());
}

// Without a target the result is 0, which would read as within range, so Update returns on a
// missing target before it asks for the distance.
float MeleeCombat::DistanceToTarget() const {
    const platform::Transform* t = target.Lock();
    return t ? glm::distance(transform()->position(), t->position()) : 0.0f;
}

// The replacement goes through SetTarget instead of straight into target, so the fighter drops out
// of striking and starts walking to it at once.
bool MeleeCombat::CheckTarget() {
    return CheckTargetDead([](CharacterCombat& self, platform::Transform* next) {
        static_cast<MeleeCombat&>(self).SetTarget(next);
    });
}

void MeleeCombat::Update() {
    if (!InFight()) return;
    if (const platform::NavMeshAgent* a = agent.Lock(); a && a->isActiveAndEnabled() && a->hasPath())
        CheckTarget();
    // Locked only after CheckTarget, which may just have put another opponent into target.
    platform::Transform* t = target.Lock();
    if (t) transform()->LookAt(t->position());
    if (IsDeath()) {
        isFighting = false;
        return;
    }
    if (!t) return;  // no opponent to walk to
    if (isFighting) {
        // The two range tests complement each other, so exactly one applies at any distance. With
        // 1.5, a target at 1.5 is walked to and one at 1.49 is struck.
        if (DistanceToTarget() >= minDistanceStartFight) {
            isFighting = false;
            SetTarget(t);
        } else if (CheckTarget()) {
            // Clearing the flag lets the next frame choose again between walking and striking by
            // distance.
            isFighting = false;
        }
        return;
    }
    if (DistanceToTarget() < minDistanceStartFight) {
        SetAgentEnabled(false);
        // Set along with the call to Fight, so the attack animation is started once per entry into
        // range and not on every frame, and so the punches that follow are accepted.
        isFighting = true;
        Fight();
    } else {
        SetTarget(t);
    }
}

void MeleeCombat::Fight() {
    if (IsDeath()) return;
    if (CharacterSystem::Character* c = character.Lock()) c->SetAnim(CharacterAnimType::Attack);
    // One subscription for the fighter's life: every re-entry into range reuses it.
    if (m_punch) return;
    platform::SceneObject* model = CurrentModel();
    // A model without the adapter leaves m_punch empty, so the next entry into range tries to
    // subscribe again.
    auto* adapter = model ? model->GetComponent<AnimationEventAdapter>() : nullptr;
    if (adapter)
        m_punch = adapter->SubscribeUntilDestroy(
            "punch", [this] { GiveDamage(); }, gameObject());
}

void MeleeCombat::GiveDamage() {
    if (IsDeath() || !isFighting) return;
    const float now = platform::Time::time();
    // Punches closer together than the cooldown merge into one hit. With 0.05, a punch at 2.00 s
    // counts, one at 2.03 s is dropped and one at 2.06 s counts again. The very low starting value
    // of lastTimeGiveDamage lets the first punch through.
    if (now - lastTimeGiveDamage < coolDownDuration) return;
    lastTimeGiveDamage = now;
    platform::Transform* t = target.Lock();
    CharacterCombat* opponent = CombatOf(t);
    // A target that offers no ICombat takes no damage, yet the effect and the sound below still
    // play.
    if (ICombat* combat = opponent ? opponent->Combat() : nullptr)
        combat->TakeDamage(CombatData{gameObject(), t->gameObject(), DamagePerHit});
    // The effect is fetched on the first hit and then reused; it is fetched again only once the
    // held one is gone.
    if (!hitVfx.IsAlive())
        if (platform::SceneObject* model = CurrentModel())
            if (auto* vfx = model->GetComponent<CharacterSystem::CharacterVfxManager>())
                hitVfx = vfx->GetHitVfx();
    if (platform::ParticleSystem* fx = hitVfx.Lock()) fx->Play();
    const CharacterSystem::Character* c = character.Lock();
    const int level = c ? c->level : 0;
    // Worked out anew on each hit from the character's level. With the default list, level 5 gives
    // the weapon sound and level 6 the other one; a missing character counts as level 0.
    hasWeapon =
        std::find(listLevelHasWeapon.begin(), listLevelHasWeapon.end(), level) != listLevelHasWeapon.end();
    const Morvane::SoundSystem::SoundData& sound =
        isOnEnemySide ? (hasWeapon ? soundEnemyWeapon : soundEnemyNoWeapon)
                      : (hasWeapon ? soundPlayerWeapon : soundPlayerNoWeapon);
    sound.Play();
}

void MeleeCombat::TakeDamage(const CombatData& combatData) {
    if (IsDeath()) return;
    MinusHp(combatData.damageTaken);
}

// The agent and the striking state are switched off before the controller is told, because that
// report can end the whole battle. Without a Character no report is made.
void MeleeCombat::Die() {
    SetAgentEnabled(false);
    isFighting = false;
    if (CharacterSystem::Character* c = character.Lock()) {
        c->SetAnim(CharacterAnimType::Die);
        if (CombatController* controller = CombatController::Instance()) controller->OnCharacterDie(c);
    }
}

void MeleeCombat::StopCombat() {
    SetAgentEnabled(false);
    isFighting = false;
}

void MeleeCombat::StopFight() {
    if (platform::ParticleSystem* fx = hitVfx.Lock()) platform::Engine::Require().Destroy(fx->gameObject());
    // The reference is emptied so that a later hit fetches a fresh effect.
    hitVfx.Reset();
}

}  // namespace CombatSystem
