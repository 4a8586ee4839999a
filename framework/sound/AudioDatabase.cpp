#include "framework/sound/AudioDatabase.h"

#include <string>

#include "platform/core/Log.h"

namespace Morvane::AudioSystem {

void AudioDatabase::Fields(platform::FieldVisitor& v) {
    v(audioGroupIdSeq_field, audioGroupIdSeq);
    v(listAudioGroup_field, listAudioGroup);
    // The groups may have changed: the index is built again on the next lookup.
    m_initialized = false;
    m_dictAudioGroup.clear();
}

void AudioDatabase::InitIfNot() {
    if (m_initialized) return;
    m_initialized = true;
    m_dictAudioGroup.clear();
    for (std::size_t i = 0; i < listAudioGroup.size(); ++i) {
        // A repeated id is bad engine data: the first group keeps the id and the
        // rest of the list is still indexed.
        if (!m_dictAudioGroup.emplace(listAudioGroup[i].id, i).second)
            platform::Log::Error("Duplicate audio group id: " + std::to_string(listAudioGroup[i].id) +
                                     " (group \"" + listAudioGroup[i].name + "\" is ignored)",
                                 this);
    }
}

const AudioGroup* AudioDatabase::GetAudioGroup(std::int64_t audioGroupId) {
    InitIfNot();
    auto it = m_dictAudioGroup.find(audioGroupId);
    if (it == m_dictAudioGroup.end() || it->second >= listAudioGroup.size()) {
        platform::Log::Error("Cannot find audio group with id: " + std::to_string(audioGroupId), this);
        return nullptr;
    }
    return &listAudioGroup[it->second];
}

platform::AudioMixerGroup* AudioDatabase::GetAudioMixerGroup(std::int64_t audioGroupId) {
    const AudioGroup* group = GetAudioGroup(audioGroupId);
    return group ? group->AudioMixerGroup() : nullptr;
}

}  // namespace Morvane::AudioSystem
