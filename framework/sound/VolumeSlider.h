#pragma once
// Binds a slider to the volume levels of a list of sound types: shows the
// first type's saved level when enabled, applies every change to each listed
// type without saving, and saves the levels when disabled (for example when
// its settings panel closes). Main thread.

#include <cstdint>
#include <vector>

#include "framework/sound/SoundType.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Slider.h"

namespace Morvane::SoundSystem::UI {

class VolumeSlider : public platform::Behaviour {
public:
    std::vector<SoundType> listSoundType;
    platform::Ref<platform::Slider> slider;

    void Fields(platform::FieldVisitor& v) override {
        v("listSoundType", listSoundType);
        v("slider", slider);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnValueChanged(float value);
    void Apply(bool alsoSave) const;
    std::uint64_t m_listener = 0;
    bool m_listening = false;
};

}  // namespace Morvane::SoundSystem::UI
