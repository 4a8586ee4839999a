#pragma once
// A data asset of the audio framework: a clip and the id of the audio group
// whose mixer group it plays through.

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"

namespace Morvane::AudioSystem {

class AudioAsset : public platform::Asset {
public:
    static constexpr const char* audioGroupId_field = "audioGroupId";
    static constexpr const char* audioClip_field = "audioClip";

    std::int64_t AudioGroupId() const { return audioGroupId; }
    platform::AudioClip* AudioClip() const { return audioClip.Lock(); }
    void SetAudioClip(const platform::AudioClip* clip) { audioClip = clip; }
    // Seconds of the clip; 0 without one.
    float Length() const;

    void Fields(platform::FieldVisitor& v) override {
        v(audioGroupId_field, audioGroupId);
        v(audioClip_field, audioClip);
    }

private:
    std::int64_t audioGroupId = -1;
    platform::Ref<platform::AudioClip> audioClip;
};

}  // namespace Morvane::AudioSystem
