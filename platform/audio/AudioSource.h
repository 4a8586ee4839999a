#pragma once
// An audio source: a clip, the settings a player would apply, and a play
// position that follows unscaled time (sound is not slowed by the time scale).
// A clip that is not looped stops at its end, its position back at 0. No output.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"

namespace platform {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr std::array<const char*, 3> names{"Logarithmic", "Linear", "Custom"};
};

class AudioSource : public Behaviour {
public:
    AudioClip* clip() const { return m_clip.Lock(); }
    // Changing the clip stops the source.
    void set_clip(const AudioClip* c);
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    bool mute = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool playOnAwake = true;
    bool loop = false;
    std::int32_t priority = 128;
    float volume = 1;
    float pitch = 1;
    float panStereo = 0;
    float spatialBlend = 0;
    float reverbZoneMix = 1;
    float dopplerLevel = 1;
    float spread = 0;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;

    // From the start; nothing without a clip or while the source is not active and enabled.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused.
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_playing && m_paused; }
    // Seconds into the clip.
    float time() const { return m_time; }
    void set_time(float seconds);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Called by the audio system once a frame.
    void Advance(float unscaledSeconds);

private:
    Ref<AudioClip> m_clip;
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0;
};

}  // namespace platform
