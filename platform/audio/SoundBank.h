#pragma once
// The named sound bank: databases of named sounds (engine data under the
// resources folder "SoundBank"), each sound a group of clips with volume and
// pitch ranges, a loop flag and a mixer group. Playing a reference takes a
// pooled controller whose audio source plays one of the group's clips; the
// bank owns the controllers and recycles them when they stop or their clip
// ends, so callers hold them through Ref<SoundController>. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace platform {

struct SoundGroup {
    std::string soundName;
    std::vector<Ref<AudioClip>> clips;
    Vector2 volume{1, 1};  // drawn between x and y
    Vector2 pitch{1, 1};
    bool loop = false;
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    float DrawVolume() const;
    float DrawPitch() const;
    // One of the clips, at random (nullptr without clips).
    AudioClip* PickClip() const;
    void Fields(FieldVisitor& v) {
        v("soundName", soundName);
        v("clips", clips);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("outputAudioMixerGroup", outputAudioMixerGroup);
    }
};

class SoundDatabase : public Asset {
public:
    std::string databaseName;  // the file name when empty
    std::vector<SoundGroup> sounds;
    const std::string& nameOrFile() const { return databaseName.empty() ? name() : databaseName; }
    const SoundGroup* Find(const std::string& soundName) const;
    void Fields(FieldVisitor& v) override {
        v("databaseName", databaseName);
        v("sounds", sounds);
    }
};

// What a component holds to name a sound: a database and a sound, or a clip set directly.
struct SoundReference {
    std::string databaseName;
    std::string soundName;
    Ref<AudioClip> audioClip;
    SoundReference() = default;
    SoundReference(std::string database, std::string sound)
        : databaseName(std::move(database)), soundName(std::move(sound)) {}
    void Fields(FieldVisitor& v) {
        v("databaseName", databaseName);
        v("soundName", soundName);
        v("audioClip", audioClip);
    }
};

// One started sound on a pooled object with an audio source.
class SoundController : public Behaviour {
public:
    AudioSource* audioSource() const { return m_source.Lock(); }
    // Stops the sound and hands the controller back to the bank.
    void Stop();
    bool inUse() const { return m_inUse; }
    // Sounds this controller has started: a holder of one sound compares it to
    // tell its sound from a later one played on the recycled controller.
    std::uint64_t playCount() const { return m_playCount; }
    void Update() override;

private:
    friend class SoundBank;
    Ref<AudioSource> m_source;
    bool m_inUse = false;
    std::uint64_t m_playCount = 0;
};

class SoundBank final : public EngineModule {
public:
    explicit SoundBank(Engine& engine);
    static SoundBank& Current() { return Engine::Require().Module<SoundBank>(); }

    // Plays a reference: its clip when set directly (volume and pitch 1), else
    // a clip of its sound group. nullptr (logged) when the sound is unknown or has no clip.
    static SoundController* Play(const SoundReference& sound);
    static void Stop(SoundController* controller);
    // The group of a reference, or nullptr (nothing logged).
    static const SoundGroup* GetSoundGroup(const SoundReference& sound);
    static SoundDatabase* GetDatabase(const std::string& databaseName);

    // Controllers playing now.
    int playingCount() const;
    int idleCount() const;

private:
    friend class SoundController;
    SoundController* Take();
    void GiveBack(SoundController* controller);

    Engine& m_engine;
    Ref<SceneObject> m_root;
    std::vector<Ref<SoundController>> m_all;
    std::vector<Ref<SoundController>> m_idle;
};

}  // namespace platform
