/*
 * Sets the unpressed trigger state in Start, then on the first Activate swaps the trigger sets at
 * once and leaves the bridge parts to reach their angle over appearDuration.
 */
#include "game/obstacle/BridgeWithButton.h"

#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem::ItemWithButton {

namespace {
void ShowAll(const std::vector<platform::Ref<platform::SceneObject>>& objects, bool shown) {
    // A dead reference is skipped, so one destroyed trigger does not keep the rest from switching.
    for (const auto& r : objects)
        if (platform::SceneObject* o = r.Lock()) o->SetActive(shown);
}
}  // namespace

void BridgeWithButton::Fields(platform::FieldVisitor& v) {
    v("triggerDeathNotActivated", triggerDeathNotActivated);
    v("triggerDeathActivated", triggerDeathActivated);
    v("bridges", bridges);
    v("rotationActivated", rotationActivated);
    v("appearDuration", appearDuration);
}

void BridgeWithButton::Start() {
    ShowAll(triggerDeathNotActivated, true);
    ShowAll(triggerDeathActivated, false);
}

void BridgeWithButton::Activate(platform::SceneObject*) {
    // No method here clears the flag, so a later Activate changes nothing and starts no second set
    // of tweens.
    if (isActivated) return;
    isActivated = true;
    ShowAll(triggerDeathNotActivated, false);
    ShowAll(triggerDeathActivated, true);
    for (const auto& r : bridges)
        if (platform::Transform* b = r.Lock())
            platform::Tweens::LocalRotate(b, {rotationActivated, 0, 0}, appearDuration,
                                          platform::RotateMode::Fast);
}

}  // namespace ObstacleBehaviourSystem::ItemWithButton
