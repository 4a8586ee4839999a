/*
 * Turns one trigger contact into a single press: OnTriggerEnter filters the collider, latches
 * isPressed, plays the feedback and passes the pressing object to the targets. Targets are
 * switched at once, without waiting for the button to finish sinking.
 */
#include "game/obstacle/ItemButton.h"

#include "game/collect/MissingReference.h"
#include "game/obstacle/IActivatedByButton.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace ObstacleBehaviourSystem::ItemWithButton {

void ItemButton::Awake() {
    CollectSystem::CheckReference(this, "ItemButton", "button", button.IsAlive());
}

void ItemButton::Fields(platform::FieldVisitor& v) {
    v("layerMask", layerMask.value);
    v("button", button);
    v("heightButtonPressed", heightButtonPressed);
    v("pressTime", pressTime);
    v("associatedObject", associatedObject);
    v("countDownSfx", countDownSfx);
}

void ItemButton::OnTriggerEnter(platform::Collider* other) {
    if (isPressed || !other) return;
    platform::SceneObject* presser = other->gameObject();
    if (!layerMask.Contains(presser->layer())) return;
    // Latched after the layer test, so a collider of another layer does not use up the press, and
    // before the targets run, so a further contact finds the button already pressed.
    isPressed = true;
    if (platform::Transform* b = button.Lock()) platform::Tweens::MoveY(b, heightButtonPressed, pressTime);
    countDownSfx.Play();
    for (const auto& r : associatedObject) {
        platform::SceneObject* target = r.Lock();
        // The lookup goes by interface, so the button needs no knowledge of the concrete target
        // type. A dead reference and an object without the interface both end in the warning, and
        // the loop goes on.
        IActivatedByButton* activated = target ? target->GetComponent<IActivatedByButton>() : nullptr;
        if (!activated) {
            platform::Log::Warning("ItemButton \"" + gameObject()->name() +
                                   "\": an associated object switches nothing");
            continue;
        }
        activated->Activate(presser);
    }
}

}  // namespace ObstacleBehaviourSystem::ItemWithButton
