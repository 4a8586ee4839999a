#pragma once
// A demonstration of the background music: the number keys 1 to 5 play,
// stop (3 s), pause (3 s), resume (3 s) and stop all (1 s). Main thread.

#include "framework/sound/SoundData.h"
#include "platform/core/Behaviour.h"

namespace Morvane::SoundSystem {

class TestSoundSystem : public platform::Behaviour {
public:
    SoundData bgMusic;
    void Fields(platform::FieldVisitor& v) override { v("bgMusic", bgMusic); }
    void Update() override;
};

}  // namespace Morvane::SoundSystem
