#pragma once
// A data asset of the audio framework: its audio groups, looked up by id
// through an index built on the first lookup. Main thread.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "framework/sound/AudioGroup.h"
#include "platform/core/Asset.h"

namespace Morvane::AudioSystem {

class AudioDatabase : public platform::Asset {
public:
    static constexpr const char* audioGroupIdSeq_field = "audioGroupIdSeq";
    static constexpr const char* listAudioGroup_field = "listAudioGroup";

    // The last id handed out to a new group (kept for editing tools).
    std::int64_t audioGroupIdSeq = -1;
    std::vector<AudioGroup> listAudioGroup;

    // The group of an id; nullptr (logged) when there is none.
    const AudioGroup* GetAudioGroup(std::int64_t audioGroupId);
    platform::AudioMixerGroup* GetAudioMixerGroup(std::int64_t audioGroupId);
    // The groups in their engine-data order.
    std::span<const AudioGroup> AudioGroups() const { return listAudioGroup; }
    bool initialized() const { return m_initialized; }

    void Fields(platform::FieldVisitor& v) override;

private:
    void InitIfNot();
    bool m_initialized = false;
    std::unordered_map<std::int64_t, std::size_t> m_dictAudioGroup;  // id -> index in listAudioGroup
};

}  // namespace Morvane::AudioSystem
