/*
 * Turns an on/off control into full or zero volume. The callback and OnDisable share Apply, which
 * reads the toggle's current state and differs only in whether the levels are saved.
 */
#include "framework/sound/VolumeToggle.h"

#include "framework/sound/SoundManager.h"

namespace Morvane::SoundSystem::UI {

void VolumeToggle::Awake() {
    platform::Toggle* t = toggle.Lock();
    if (!t) return;
    m_listener = t->onValueChanged.AddListener([self = platform::Ref<VolumeToggle>(this)](bool) {
        if (VolumeToggle* v = self.Lock()) v->Apply(false);
    });
    m_listening = true;
}

void VolumeToggle::OnEnable() {
    platform::Toggle* t = toggle.Lock();
    if (!t || listSoundType.empty()) return;
    // A level between the ends, such as 0.4, shows as on; Apply then writes 1 for it.
    t->set_isOn(SoundManager::GetSoundVolume(listSoundType.front()) > 0);
}

void VolumeToggle::OnDisable() {
    Apply(true);
}

void VolumeToggle::Apply(bool alsoSave) const {
    platform::Toggle* t = toggle.Lock();
    if (!t) return;
    const float level = t->isOn() ? 1.0f : 0.0f;
    for (SoundType type : listSoundType) SoundManager::SetSoundVolume(type, level, alsoSave);
}

void VolumeToggle::OnDestroy() {
    // Without a successful subscription in Awake there is no listener to remove.
    if (platform::Toggle* t = toggle.Lock(); t && m_listening) t->onValueChanged.RemoveListener(m_listener);
    m_listening = false;
}

}  // namespace Morvane::SoundSystem::UI
