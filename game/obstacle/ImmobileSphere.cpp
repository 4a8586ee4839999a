/*
 * Cycles the spikes by letting each stage start the next: a timed routine calls SpikesIn, whose
 * tween completion calls SpikesOut, whose completion starts the routine again. With both durations
 * at 0.5 a cycle takes about 1.5 + 0.5 + 0.5 = 2.5 s, as there is no pause while the spikes are
 * in.
 */
#include "game/obstacle/ImmobileSphere.h"

#include "game/collect/MissingReference.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem {

namespace {
constexpr float kSpikesOutSeconds = 1.5f;
}

void ImmobileSphere::Awake() {
    CollectSystem::CheckReference(this, "ImmobileSphere", "spike", spike.IsAlive());
    CollectSystem::CheckReference(this, "ImmobileSphere", "spikeDamage", spikeDamage.IsAlive());
}

void ImmobileSphere::Fields(platform::FieldVisitor& v) {
    v("spike", spike);
    v("spikeDamage", spikeDamage);
    v("spikeInDuration", spikeInDuration);
    v("spikeOutDuration", spikeOutDuration);
}

void ImmobileSphere::Start() {
    StartRoutine(WaitThenSpikesIn());
}

platform::Routine ImmobileSphere::WaitThenSpikesIn() {
    co_yield platform::WaitForRealSeconds{kSpikesOutSeconds};
    SpikesIn();
}

void ImmobileSphere::SpikesIn() {
    // Damage goes off before the spikes start to shrink, so the ball is already harmless while
    // they retract.
    if (platform::SceneObject* damage = spikeDamage.Lock()) damage->SetActive(false);
    platform::Transform* s = spike.Lock();
    if (!s) return;
    platform::Ref<ImmobileSphere> self(this);
    platform::Tweens::Scale(s, 0.0f, spikeInDuration).OnComplete([self] {
        if (ImmobileSphere* me = self.Lock()) me->SpikesOut();
    });
}

void ImmobileSphere::SpikesOut() {
    // Damage comes back before the spikes grow, so the ball harms from the first moment of their
    // return.
    if (platform::SceneObject* damage = spikeDamage.Lock()) damage->SetActive(true);
    platform::Transform* s = spike.Lock();
    if (!s) return;
    platform::Ref<ImmobileSphere> self(this);
    platform::Tweens::Scale(s, 1.0f, spikeOutDuration).OnComplete([self] {
        // The owner may be gone or inactive when the tween ends; the cycle then stops, and no code
        // here resumes it.
        if (ImmobileSphere* me = self.Lock(); me && me->gameObject()->activeInTree())
            me->StartRoutine(me->WaitThenSpikesIn());
    });
}

}  // namespace ObstacleBehaviourSystem
