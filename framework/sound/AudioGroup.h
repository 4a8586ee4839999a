#pragma once
// A group of sounds of the audio framework: an id, a name and the mixer group
// its sounds play through. Edited in engine data inside an AudioDatabase.

#include <cstdint>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace Morvane::AudioSystem {

class AudioGroup {
public:
    static constexpr const char* id_field = "id";
    static constexpr const char* name_field = "name";
    static constexpr const char* audioMixerGroup_field = "audioMixerGroup";

    std::int64_t id = 0;
    std::string name;
    platform::Ref<platform::AudioMixerGroup> audioMixerGroup;

    std::int64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    platform::AudioMixerGroup* AudioMixerGroup() const { return audioMixerGroup.Lock(); }

    void Fields(platform::FieldVisitor& v) {
        v(id_field, id);
        v(name_field, name);
        v(audioMixerGroup_field, audioMixerGroup);
    }
};

}  // namespace Morvane::AudioSystem
