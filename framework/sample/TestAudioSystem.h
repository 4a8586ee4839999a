#pragma once
// A demonstration of the audio framework: the 0 key plays `importantClick`.
// The other clip and the three levels are kept for engine data and do nothing.

#include "framework/sound/AudioAsset.h"
#include "platform/core/Behaviour.h"

namespace Morvane::AudioSystem::Demo {

class TestAudioSystem : public platform::Behaviour {
public:
    platform::Ref<AudioAsset> importantClick;
    platform::Ref<AudioAsset> normalClick;
    float musicVolume = 1;
    float sfxVolume = 1;
    float uiVolume = 1;

    void Fields(platform::FieldVisitor& v) override {
        v("importantClick", importantClick);
        v("normalClick", normalClick);
        v("musicVolume", musicVolume);
        v("sfxVolume", sfxVolume);
        v("uiVolume", uiVolume);
    }
    void Update() override;
};

}  // namespace Morvane::AudioSystem::Demo
