/*
 * Keeps no level of its own: the change callback and OnDisable both go through Apply, which reads
 * the slider afresh and passes the result to SoundManager for each listed type.
 */
#include "framework/sound/VolumeSlider.h"

#include "framework/sound/SoundManager.h"

namespace Morvane::SoundSystem::UI {

void VolumeSlider::Awake() {
    platform::Slider* s = slider.Lock();
    if (!s) return;
    // Holds a Ref and locks it on each call, so a change after this component is gone does
    // nothing.
    m_listener = s->onValueChanged.AddListener([self = platform::Ref<VolumeSlider>(this)](float value) {
        if (VolumeSlider* v = self.Lock()) v->OnValueChanged(value);
    });
    m_listening = true;
}

void VolumeSlider::OnEnable() {
    platform::Slider* s = slider.Lock();
    if (!s || listSoundType.empty()) return;
    s->set_normalizedValue(SoundManager::GetSoundVolume(listSoundType.front()));
}

void VolumeSlider::OnValueChanged(float) {
    Apply(false);
}

void VolumeSlider::OnDisable() {
    Apply(true);
}

void VolumeSlider::Apply(bool alsoSave) const {
    platform::Slider* s = slider.Lock();
    if (!s) return;
    const float level = s->normalizedValue();
    for (SoundType type : listSoundType) SoundManager::SetSoundVolume(type, level, alsoSave);
}

void VolumeSlider::OnDestroy() {
    // m_listener means something only after Awake subscribed, hence the m_listening check.
    if (platform::Slider* s = slider.Lock(); s && m_listening) s->onValueChanged.RemoveListener(m_listener);
    m_listening = false;
}

}  // namespace Morvane::SoundSystem::UI
