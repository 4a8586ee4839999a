#pragma once
// Plays a click sound whenever the button on its own object is clicked. Main thread.

#include "framework/sound/SoundData.h"
#include "platform/core/Behaviour.h"

namespace UI {

// True when the sound names a sound or holds a clip: what the HUD's sounds need to play.
bool IsSet(const Morvane::SoundSystem::SoundData& sound);

class UIButtonPlaySfxOnClick : public platform::Behaviour {
public:
    // No sound when it names none.
    Morvane::SoundSystem::SoundData clickSoundData;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace UI
