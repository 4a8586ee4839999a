/*
 * Switches one key slot between its two objects and plays the unlock effect on the unlocked one.
 * SetKey changes the state at once, and ShowKeyUnlocked builds on it.
 */
#include "game/ui/KeyUI.h"

#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace UI {

void KeyUI::Fields(platform::FieldVisitor& v) {
    v("keyLocked", keyLocked);
    v("keyUnlocked", keyUnlocked);
    v("unlockVfx", unlockVfx);
    v("scaleEff", scaleEff);
    v("scaleDuration", scaleDuration);
    v("isLocked", isLocked);
}

void KeyUI::SetKey(bool flag) {
    isLocked = flag;
    if (platform::SceneObject* o = keyLocked.Lock()) o->SetActive(flag);
    if (platform::SceneObject* o = keyUnlocked.Lock()) o->SetActive(!flag);
}

void KeyUI::ShowKeyUnlocked() {
    // The unlocked key has to be active first, or the shake and the pulse would run on a hidden
    // object.
    SetKey(false);
    if (platform::SceneObject* key = keyUnlocked.Lock()) {
        platform::Transform* t = key->transform();
        platform::Tweens::ShakeRotation(t, scaleDuration, platform::Vector3(50.0f), 15, 90, true)
            .SetUpdate(true);
        // The pulse only grows to scaleEff; the completion callback then sets the scale straight
        // back to 1, ready for the next unlock.
        platform::Tweens::Scale(t, scaleEff, scaleDuration).SetUpdate(true).OnComplete([ref = keyUnlocked] {
            if (platform::SceneObject* o = ref.Lock())
                o->transform()->set_localScale(platform::Vector3(1.0f));
        });
    }
    if (platform::ParticleSystem* vfx = unlockVfx.Lock()) vfx->Play();
}

}  // namespace UI
