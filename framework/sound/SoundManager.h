#pragma once
// The sound layer's scene singleton, kept across scene loads: applies the
// three saved volume levels to the audio mixer, runs one background music
// track at a time with fades for play, stop, pause and resume, and filters
// single-clip sounds started twice in one frame. Expected in the first scene.
//
// Fades run on real time at the end of frames (see FadeVolumeProcess); a
// delay hands the operation to the main-thread dispatcher, counted in real
// time. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/sound/FadeVolumeProcess.h"
#include "framework/sound/SoundController.h"
#include "framework/sound/SoundData.h"
#include "framework/sound/SoundType.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"
#include "reactive/WaitToken.h"

namespace Morvane::SoundSystem {

class SoundManager : public platform::Behaviour {
public:
    static constexpr const char* kNoInstanceMessage = "SoundManager has no Instance";

    platform::Ref<platform::AudioMixer> audioMixer;
    float fadeDurationDefault = 2;

    // The current manager, or nullptr.
    static SoundManager* Instance() { return s_instance.Lock(); }

    // The saved level of a type, 0..1.
    static float GetSoundVolume(SoundType soundType);
    // Snaps a level (below 0.01 to 0, above 0.99 to 1), saves it when asked,
    // and applies it to the type's mixer parameter.
    static void SetSoundVolume(SoundType soundType, float volume, bool alsoSave);

    // Starts a new looping track and fades it in, while the current one fades
    // out over the same time. Without a manager or when the sound cannot
    // start: an error log and an empty handle.
    static SoundController FadePlayBackgroundMusic(const SoundData& soundData);
    static SoundController FadePlayBackgroundMusic(const SoundData& soundData, float duration);
    // The same after `delay` seconds of real time; the token holds the handle then.
    static std::shared_ptr<RxSystem::WaitToken<SoundController>> FadePlayBackgroundMusic(
        const SoundData& soundData, float duration, float delay);
    // Fades the current track out and stops it.
    static void FadeStopBackgroundMusic();
    static void FadeStopBackgroundMusic(float duration);
    static void FadeStopBackgroundMusic(float duration, float delay);
    // Shortens the running fade-outs to end within `duration`, then stops the current track.
    static void FadeStopAllBackgroundMusic();
    static void FadeStopAllBackgroundMusic(float duration);
    static void FadeStopAllBackgroundMusic(float duration, float delay);
    // Fades the current track out and pauses it (it keeps its position).
    static void FadePauseBackgroundMusic();
    static void FadePauseBackgroundMusic(float duration);
    static void FadePauseBackgroundMusic(float duration, float delay);
    // Unpauses the current track and fades it back in.
    static void FadeResumeBackgroundMusic();
    static void FadeResumeBackgroundMusic(float duration);
    static void FadeResumeBackgroundMusic(float duration, float delay);

    // Plays unless the sound's only clip was already started this frame.
    // Nothing for a sound without a group or a group without clips.
    std::optional<SoundController> PlayIfNotInFrame(const SoundData* soundData);

    // State of the background music (read by tests and tools).
    // The current track's source; nullptr when there is none or its sound was
    // stopped elsewhere (its source may be playing another sound by now).
    platform::AudioSource* bgMusicPlaying() const { return m_bgMusicPlaying.AudioSource(); }
    FadeVolumeType fadeVolumeType() const { return m_fadeVolumeType; }
    const FadeVolumeProcess& fadeVolumeProcessOfPlaying() const { return *m_fadeVolumeProcessOfPlaying; }
    const std::vector<std::unique_ptr<FadeVolumeProcess>>& listFadeStopProcess() const {
        return m_listFadeStopProcess;
    }
    float bgMusicPlayingTargetVolume() const { return m_bgMusicPlayingTargetVolume; }

    void Fields(platform::FieldVisitor& v) override {
        v("audioMixer", audioMixer);
        v("fadeDurationDefault", fadeDurationDefault);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void SetAudioMixerVolume(const std::string& volumeName, float volume);
    static float DefaultDuration();
    SoundController PlayBackgroundNow(const SoundData& soundData, float duration);
    void StopBackgroundNow(float duration);
    void StopAllBackgroundNow(float duration);
    void PauseBackgroundNow(float duration);
    void ResumeBackgroundNow(float duration);

    static inline platform::Ref<SoundManager> s_instance;

    // The handle of the current track: every use checks it is still that sound.
    SoundController m_bgMusicPlaying;
    std::unique_ptr<FadeVolumeProcess> m_fadeVolumeProcessOfPlaying = std::make_unique<FadeVolumeProcess>();
    FadeVolumeType m_fadeVolumeType = FadeVolumeType::None;
    std::vector<std::unique_ptr<FadeVolumeProcess>> m_listFadeStopProcess;
    // Clips started through the filter in frame m_playInFrameFrame. The set is
    // emptied by the first play of a later frame, so it covers a whole frame,
    // end-of-frame routines included.
    std::unordered_set<const platform::AudioClip*> m_listAudioClipPlayInFrame;
    std::int64_t m_playInFrameFrame = -1;
    float m_bgMusicPlayingTargetVolume = 1;
};

}  // namespace Morvane::SoundSystem
