#pragma once
// One pooled audio source of the audio framework, on its own scene object:
// Stop -> Playing <-> Pausing -> Stop. A stopped controller goes back to
// AudioSourceControllerPool, its object inactive; a clip that ends by itself
// (not looped) stops it. Main thread.

#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace Morvane::AudioSystem {

class AudioSourceController : public platform::Behaviour {
public:
    enum class State : std::int32_t { Stop = 0, Playing = 1, Pausing = 2 };

    platform::Ref<platform::AudioSource> audioSource;

    platform::AudioSource* AudioSource() const { return audioSource.Lock(); }
    State state() const { return m_state; }
    bool InUse() const { return m_state != State::Stop; }
    // Times the pool has handed this controller out: a holder of one use
    // compares it to tell its clip from a later one (AudioPlayHandle).
    std::uint64_t useCount() const { return m_useCount; }

    platform::AudioClip* AudioClip() const;
    void SetAudioClip(const platform::AudioClip* clip);
    bool Loop() const;
    void SetLoop(bool loop);
    float AudioClipLength() const;
    platform::AudioMixerGroup* OutputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(const platform::AudioMixerGroup* group);

    // From Stop or Pausing: activates the object and plays the source.
    void Play();
    // From Playing only.
    void Pause();
    // From Pausing only.
    void UnPause();
    // Stops the source and gives the controller back to the pool.
    void Stop();
    // Plays from the start whatever the state (the object is not activated).
    void PlayFromStart();

    void Fields(platform::FieldVisitor& v) override { v("audioSource", audioSource); }
    void Update() override;

private:
    friend class AudioSourceControllerPool;
    State m_state = State::Stop;
    std::uint64_t m_useCount = 0;
};

}  // namespace Morvane::AudioSystem

namespace platform {
template <>
struct EnumNames<Morvane::AudioSystem::AudioSourceController::State> {
    static constexpr std::array<const char*, 3> names{"Stop", "Playing", "Pausing"};
};
}  // namespace platform
