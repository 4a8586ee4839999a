#pragma once
// Binds a toggle to the volume levels of a list of sound types: on when the
// first type's saved level is above 0; a change sets every listed type to 1
// (on) or 0 (off) without saving, and disabling saves those levels.
// Main thread.

#include <cstdint>
#include <vector>

#include "framework/sound/SoundType.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Toggle.h"

namespace Morvane::SoundSystem::UI {

class VolumeToggle : public platform::Behaviour {
public:
    std::vector<SoundType> listSoundType;
    platform::Ref<platform::Toggle> toggle;

    void Fields(platform::FieldVisitor& v) override {
        v("listSoundType", listSoundType);
        v("toggle", toggle);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(bool alsoSave) const;
    std::uint64_t m_listener = 0;
    bool m_listening = false;
};

}  // namespace Morvane::SoundSystem::UI
