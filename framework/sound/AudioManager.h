#pragma once
// The audio framework's scene singleton, kept across scene loads: plays audio
// assets on pooled controllers routed to the mixer groups of their audio
// groups, sets mixer volumes by parameter name, and trims the pool each frame.
// The static operations use the current manager's database and mixer; without
// a manager they log an error and give a neutral result. Main thread.

#include <cstdint>
#include <string>

#include "framework/sound/AudioAsset.h"
#include "framework/sound/AudioDatabase.h"
#include "framework/sound/AudioPlayHandle.h"
#include "framework/sound/AudioSourceController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"

namespace Morvane::AudioSystem {

class AudioManager : public platform::Behaviour {
public:
    static constexpr float minDb = -30;
    static constexpr float maxDb = 0;
    static constexpr float zeroDb = -80;
    static constexpr const char* kNoInstanceMessage = "AudioManager has no Instance";

    platform::Ref<AudioDatabase> audioDatabase;
    platform::Ref<platform::AudioMixer> audioMixer;

    static AudioManager* Instance() { return s_instance.Lock(); }
    AudioDatabase* GetAudioDatabase() const { return audioDatabase.Lock(); }

    // Level 0..1 to the mixer parameter: -80 dB for 0, else -30 dB .. 0 dB. Not saved.
    static void SetVolume(const std::string& volumeName, float volume);
    // The parameter back as a level; 1 (logged) when the mixer cannot read it.
    static float GetVolume(const std::string& volumeName);

    static const AudioGroup* GetAudioGroup(std::int64_t audioGroupId);
    static const AudioGroup* GetAudioGroup(const AudioAsset* audioAsset);
    static platform::AudioMixerGroup* GetAudioMixerGroup(std::int64_t audioGroupId);
    static platform::AudioMixerGroup* GetAudioMixerGroup(const AudioAsset* audioAsset);

    // Plays on a pooled controller and returns the handle of that play; an
    // empty handle (logged) for a missing asset or clip.
    static AudioPlayHandle Play(const AudioAsset* audioAsset);
    // Plays on the given source; nothing is pooled.
    static void PlayOnAudioSource(platform::AudioSource* audioSource, const AudioAsset* audioAsset);

    void Fields(platform::FieldVisitor& v) override {
        v("audioDatabase", audioDatabase);
        v("audioMixer", audioMixer);
    }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool CheckAudioAsset(const AudioAsset* audioAsset);
    static platform::AudioMixer* Mixer();
    static inline platform::Ref<AudioManager> s_instance;
};

// The play operations as calls on an asset.
struct AudioAssetExtension {
    static AudioPlayHandle Play(const AudioAsset* audioAsset) { return AudioManager::Play(audioAsset); }
    static void PlayOnAudioSource(const AudioAsset* audioAsset, platform::AudioSource* audioSource) {
        AudioManager::PlayOnAudioSource(audioSource, audioAsset);
    }
};

}  // namespace Morvane::AudioSystem
