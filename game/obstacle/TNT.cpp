/*
 * Takes a bomb through hidden, raised and exploded states. Start hides and lowers it, Activate
 * shows it and tells the parent manager, and Explode removes crowd members in range and starts the
 * routine that finally deactivates the object. Activate does not lead to Explode here; the
 * explosion is a separate call.
 */
#include "game/obstacle/TNT.h"

#include "game/character/Character.h"
#include "game/character/CharacterManager.h"
#include "game/collect/MissingReference.h"
#include "game/obstacle/TNTManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

void TNT::Awake() {
    CollectSystem::CheckReference(this, "TNT", "explosionVfx", explosionVfx.IsAlive());
}

void TNT::Fields(platform::FieldVisitor& v) {
    v("heightHidden", heightHidden);
    v("heightShown", heightShown);
    v("showDuration", showDuration);
    v("affectRadius", affectRadius);
    v("layerAffect", layerAffect.value);
    v("explosionVfx", explosionVfx);
    v("soundDetonation", soundDetonation);
}

void TNT::Start() {
    // Switching off the renderer alone keeps the object active, so it can still be activated and
    // run routines.
    if (auto* r = GetComponent<platform::Renderer>()) r->set_enabled(false);
    platform::Vector3 p = transform()->localPosition();
    p.y = heightHidden;
    transform()->set_localPosition(p);
}

void TNT::Activate(platform::SceneObject*) {
    if (auto* r = GetComponent<platform::Renderer>()) r->set_enabled(true);
    platform::Tweens::LocalMoveY(transform(), heightShown, showDuration);
    // A TNT without a manager above it still rises; there is just no flag to set.
    if (auto* manager = GetComponentInParent<TNTManager>()) manager->bombShowed = true;
}

void TNT::Explode() {
    // The flag limits the sound and the effect to one play; the search for characters below runs
    // on each call.
    if (!isExploded) {
        isExploded = true;
        soundDetonation.Play();
        if (auto* vfx = explosionVfx.Lock()) vfx->Play();
    }
    // The hits are held in a list of their own, so removing characters in the loop does not
    // disturb the iteration.
    const std::vector<platform::Collider*> hits =
        platform::Physics::OverlapSphere(transform()->position(), affectRadius, layerAffect.value);
    for (platform::Collider* c : hits) {
        auto* member = c->GetComponent<CharacterSystem::Character>();
        // Colliders without a Character, and characters outside a crowd, are passed over, since
        // removal goes through the crowd's manager.
        if (!member) continue;
        auto* crowd = member->GetComponentInParent<CharacterSystem::CharacterManager>();
        if (!crowd) continue;
        crowd->DestroyOneParticularCharacter(member, true);
    }
    if (auto* r = GetComponent<platform::Renderer>()) r->set_enabled(false);
    const platform::ParticleSystem* vfx = explosionVfx.Lock();
    // The body vanishes at once, but the object stays active for the effect's main duration: 2 s
    // for a duration of 2, and a wait of 0 when there is no effect.
    StartRoutine(HideAfterEffect(vfx ? vfx->main.duration : 0));
}

platform::Routine TNT::HideAfterEffect(float seconds) {
    co_yield platform::WaitForRealSeconds{seconds};
    gameObject()->SetActive(false);
}

}  // namespace ObstacleBehaviourSystem
