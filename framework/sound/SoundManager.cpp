/*
 * Turns volume settings into mixer levels, and runs the background music as one current track plus
 * a list of tracks fading out. The static music calls look up the single instance, wait out a
 * delay if given one, and pass on to the methods ending in Now. The current track is faded by one
 * reused process, with m_fadeVolumeType naming the kind of fade. Stopping a track moves it to a
 * process of its own in m_listFadeStopProcess, which removes itself when done, so a new track can
 * fade in while older ones still fade out.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "framework/sound/SoundSettingDI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::SoundSystem {

using platform::AudioSource;
using platform::Log;
using RxSystem::MorvaneRx;
using RxSystem::WaitToken;

namespace {
constexpr const char* kUnknownSoundType = "Chưa code loại soundtype này: ";
constexpr float kDefaultFadeDuration = 2;

const char* MixerParameterOf(SoundType type) {
    switch (type) {
        case SoundType::Music:
            return "Music";
        case SoundType::SFX:
            return "SFX";
        case SoundType::UI:
            return "UI";
    }
    return nullptr;
}
}  // namespace

// ------------------------------------------------------------------ lifecycle

void SoundManager::Awake() {
    SoundManager* current = Instance();
    if (current && current != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    s_instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void SoundManager::Start() {
    if (Instance() != this) return;  // a duplicate on its way out
    // The saved levels as they are (already snapped when they were saved).
    SetAudioMixerVolume("Music", SoundSettingDI::MusicVolume());
    SetAudioMixerVolume("SFX", SoundSettingDI::SFXVolume());
    SetAudioMixerVolume("UI", SoundSettingDI::UIVolume());
    Log::Info("Load SoundSetting done!");
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (Instance() == this) s_instance.Reset();
}

// ------------------------------------------------------------------ volumes

void SoundManager::SetAudioMixerVolume(const std::string& volumeName, float volume) {
    // Clamping would pass NaN through unchanged, so it is turned into silence first.
    if (std::isnan(volume)) volume = 0;
    // A level of 1.5 counts as 1 and gives 0 dB, and 0.5 gives -15 dB; 0 drops to -80 dB instead
    // of the -30 dB the straight line would give.
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Silence is -80 dB; otherwise a straight line from -30 dB (almost silent) to 0 dB.
    const float decibels = volume == 0 ? -80.0f : -30.0f + 30.0f * volume;
    SoundManager* manager = Instance();
    if (!manager) {
        Log::Error(kNoInstanceMessage);
        return;
    }
    platform::AudioMixer* mixer = manager->audioMixer.Lock();
    if (!mixer) {
        Log::Error("SoundManager has no audio mixer", manager);
        return;
    }
    if (!mixer->SetFloat(volumeName, decibels))
        Log::Error("Audio mixer has no exposed parameter: " + volumeName, manager);
}

float SoundManager::GetSoundVolume(SoundType soundType) {
    switch (soundType) {
        case SoundType::Music:
            return SoundSettingDI::MusicVolume();
        case SoundType::SFX:
            return SoundSettingDI::SFXVolume();
        case SoundType::UI:
            return SoundSettingDI::UIVolume();
    }
    Log::Error(kUnknownSoundType + SoundTypeName(soundType));
    return 0;
}

void SoundManager::SetSoundVolume(SoundType soundType, float volume, bool alsoSave) {
    const char* parameter = MixerParameterOf(soundType);
    if (!parameter) {
        Log::Error(kUnknownSoundType + SoundTypeName(soundType));
        return;
    }
    // The ends of a slider snap to silence and to full volume.
    const double level = volume;
    // Compared as double, the float 0.01 is slightly below 0.01 and the float 0.99 slightly above
    // 0.99, so both snap too, while 0.02 and 0.98 stay as they are.
    if (level < 0.01)
        volume = 0;
    else if (level > 0.99)
        volume = 1;
    if (alsoSave) {
        switch (soundType) {
            case SoundType::Music:
                SoundSettingDI::SetMusicVolume(volume);
                break;
            case SoundType::SFX:
                SoundSettingDI::SetSFXVolume(volume);
                break;
            case SoundType::UI:
                SoundSettingDI::SetUIVolume(volume);
                break;
        }
    }
    SetAudioMixerVolume(parameter, volume);
}

// ------------------------------------------------------------------ background music

float SoundManager::DefaultDuration() {
    SoundManager* manager = Instance();
    return manager ? manager->fadeDurationDefault : kDefaultFadeDuration;
}

SoundController SoundManager::FadePlayBackgroundMusic(const SoundData& soundData) {
    return FadePlayBackgroundMusic(soundData, DefaultDuration());
}

SoundController SoundManager::FadePlayBackgroundMusic(const SoundData& soundData, float duration) {
    SoundManager* manager = Instance();
    if (!manager) {
        Log::Error(kNoInstanceMessage);
        return SoundController();
    }
    return manager->PlayBackgroundNow(soundData, duration);
}

std::shared_ptr<WaitToken<SoundController>> SoundManager::FadePlayBackgroundMusic(const SoundData& soundData,
                                                                                  float duration,
                                                                                  float delay) {
    if (delay <= 0)
        return WaitToken<SoundController>::CreateHasResulted(FadePlayBackgroundMusic(soundData, duration));
    // The delayed action holds its own copy of the sound data, because the caller's reference may
    // be gone by then. The manager is looked up when the action runs; with none, the token
    // receives an empty handle.
    auto token = WaitToken<SoundController>::Create();
    MorvaneRx::RunActionDelay(
        [token, soundData, duration] { token->SetResult(FadePlayBackgroundMusic(soundData, duration)); },
        delay, true);
    return token;
}

void SoundManager::FadeStopBackgroundMusic() {
    FadeStopBackgroundMusic(DefaultDuration(), 0);
}
void SoundManager::FadeStopBackgroundMusic(float duration) {
    FadeStopBackgroundMusic(duration, 0);
}
void SoundManager::FadeStopBackgroundMusic(float duration, float delay) {
    if (delay > 0) {
        // The delayed call comes back with a delay of 0 and acts on whatever track is current at
        // that moment; the duration was settled when the call was first made.
        MorvaneRx::RunActionDelay([duration] { FadeStopBackgroundMusic(duration, 0); }, delay, true);
        return;
    }
    // Without a manager there is no current track: nothing to do.
    if (SoundManager* manager = Instance()) manager->StopBackgroundNow(duration);
}

void SoundManager::FadeStopAllBackgroundMusic() {
    FadeStopAllBackgroundMusic(DefaultDuration(), 0);
}
void SoundManager::FadeStopAllBackgroundMusic(float duration) {
    FadeStopAllBackgroundMusic(duration, 0);
}
void SoundManager::FadeStopAllBackgroundMusic(float duration, float delay) {
    if (delay > 0) {
        MorvaneRx::RunActionDelay([duration] { FadeStopAllBackgroundMusic(duration, 0); }, delay, true);
        return;
    }
    if (SoundManager* manager = Instance()) manager->StopAllBackgroundNow(duration);
}

void SoundManager::FadePauseBackgroundMusic() {
    FadePauseBackgroundMusic(DefaultDuration(), 0);
}
void SoundManager::FadePauseBackgroundMusic(float duration) {
    FadePauseBackgroundMusic(duration, 0);
}
void SoundManager::FadePauseBackgroundMusic(float duration, float delay) {
    if (delay > 0) {
        MorvaneRx::RunActionDelay([duration] { FadePauseBackgroundMusic(duration, 0); }, delay, true);
        return;
    }
    if (SoundManager* manager = Instance()) manager->PauseBackgroundNow(duration);
}

void SoundManager::FadeResumeBackgroundMusic() {
    FadeResumeBackgroundMusic(DefaultDuration(), 0);
}
void SoundManager::FadeResumeBackgroundMusic(float duration) {
    FadeResumeBackgroundMusic(duration, 0);
}
void SoundManager::FadeResumeBackgroundMusic(float duration, float delay) {
    if (delay > 0) {
        MorvaneRx::RunActionDelay([duration] { FadeResumeBackgroundMusic(duration, 0); }, delay, true);
        return;
    }
    if (SoundManager* manager = Instance()) manager->ResumeBackgroundNow(duration);
}

// Replaces the current track. The old one begins its fade-out before the new one is tried, so a
// sound that cannot start leaves no current track.
SoundController SoundManager::PlayBackgroundNow(const SoundData& soundData, float duration) {
    // The old track fades out over the same time as the new one fades in.
    StopBackgroundNow(duration);
    platform::SoundController* controller = platform::SoundBank::Play(soundData.soundBankData);
    AudioSource* source = controller ? controller->audioSource() : nullptr;
    if (!source) {
        if (controller) controller->Stop();
        Log::Error("Cannot play background music: " + soundData.soundBankData.databaseName + "/" +
                       soundData.soundBankData.soundName,
                   this);
        return SoundController();
    }
    const SoundController started(controller);
    m_fadeVolumeProcessOfPlaying->SetSound(started);
    m_bgMusicPlaying = started;
    source->loop = true;
    const platform::SoundGroup* group = platform::SoundBank::GetSoundGroup(soundData.soundBankData);
    // Kept as a member because ResumeBackgroundNow fades back to this same volume.
    m_bgMusicPlayingTargetVolume = group ? group->DrawVolume() : 1.0f;
    // The kind and the callback are set before StartProcess, which for a duration of 0 finishes at
    // once and resets the kind to None.
    m_fadeVolumeType = FadeVolumeType::Play;
    m_fadeVolumeProcessOfPlaying->onFinished = [this] { m_fadeVolumeType = FadeVolumeType::None; };
    m_fadeVolumeProcessOfPlaying->StartProcess(0, m_bgMusicPlayingTargetVolume, duration);
    return started;
}

// Detaches the current track and fades it out on a process of its own. The member is cleared
// first, so a second stop finds nothing to do, while the local handle keeps hold of the sound.
void SoundManager::StopBackgroundNow(float duration) {
    const SoundController started = m_bgMusicPlaying;
    m_bgMusicPlaying = SoundController();
    AudioSource* source = started.AudioSource();
    if (!source) return;
    // The current track's own fade ends here without its callback; the kind of
    // that fade is left as it was.
    m_fadeVolumeProcessOfPlaying->StopProcess();
    auto owned = std::make_unique<FadeVolumeProcess>(started);
    FadeVolumeProcess* process = owned.get();
    // Finish calls a copy of this callback, so erasing the process, and the stored callback with
    // it, leaves the captured handle usable for the Stop that follows.
    process->onFinished = [this, process, started] {
        std::erase_if(m_listFadeStopProcess, [process](const auto& p) { return p.get() == process; });
        started.Stop();  // nothing when the sound was already stopped elsewhere
    };
    // Listed before it starts: a duration of 0 runs the callback inside StartProcess, and the
    // callback must find the process in the list to remove it.
    m_listFadeStopProcess.push_back(std::move(owned));
    process->StartProcess(source->volume, 0, duration);
}

void SoundManager::StopAllBackgroundNow(float duration) {
    // The pointers are copied out because a restarted process may erase itself from the list,
    // which would break a loop over the list itself.
    std::vector<FadeVolumeProcess*> copy;
    copy.reserve(m_listFadeStopProcess.size());
    for (auto& p : m_listFadeStopProcess) copy.push_back(p.get());
    // Fades are shortened, not lengthened: with a duration of 0.5, one with 1.5 seconds left
    // restarts at 0.5 and one with 0.3 left goes on.
    for (FadeVolumeProcess* process : copy) {
        // A restart that ends at once removes (destroys) that process; nothing here touches it afterwards.
        if (process->processTimeRemaining() <= duration) continue;
        AudioSource* s = process->Source();
        // With the source gone the fade still runs, from 0 to 0, so that its callback takes the
        // process off the list.
        process->StartProcess(s ? s->volume : 0.0f, 0, duration);
    }
    StopBackgroundNow(duration);
}

// Fades to 0 and only then pauses the source. The track stays the current one, so
// ResumeBackgroundNow can pick it up again.
void SoundManager::PauseBackgroundNow(float duration) {
    const SoundController started = m_bgMusicPlaying;
    AudioSource* source = started.AudioSource();
    if (!source) return;
    FadeVolumeProcess& process = *m_fadeVolumeProcessOfPlaying;
    // A running pause that ends no later already does the job.
    if (process.IsProcessRunning() && m_fadeVolumeType == FadeVolumeType::Pause &&
        process.processTimeRemaining() <= duration)
        return;
    process.StopProcess();
    m_fadeVolumeType = FadeVolumeType::Pause;
    process.onFinished = [this, started] {
        if (AudioSource* s = started.AudioSource()) s->Pause();
        m_fadeVolumeType = FadeVolumeType::None;
    };
    process.StartProcess(source->volume, 0, duration);
}

void SoundManager::ResumeBackgroundNow(float duration) {
    AudioSource* source = m_bgMusicPlaying.AudioSource();
    if (!source) return;
    FadeVolumeProcess& process = *m_fadeVolumeProcessOfPlaying;
    if (process.IsProcessRunning() && m_fadeVolumeType == FadeVolumeType::Resume &&
        process.processTimeRemaining() <= duration)
        return;
    // Cutting a pause fade short here keeps its callback from running, so the source is not paused
    // after the resume.
    process.StopProcess();
    m_fadeVolumeType = FadeVolumeType::Resume;
    process.onFinished = [this] { m_fadeVolumeType = FadeVolumeType::None; };
    // The source runs again before the fade, which starts from the present volume: 0 after a
    // finished pause, or the level an interrupted one had reached.
    source->UnPause();
    process.StartProcess(source->volume, m_bgMusicPlayingTargetVolume, duration);
}

// ------------------------------------------------------------------ play filter

std::optional<SoundController> SoundManager::PlayIfNotInFrame(const SoundData* soundData) {
    if (!soundData) return std::nullopt;
    const platform::SoundGroup* group = platform::SoundBank::GetSoundGroup(soundData->soundBankData);
    if (!group || group->clips.empty()) return std::nullopt;
    // The set of clips belongs to one frame number, so the first call to get here in a later frame
    // empties it.
    if (const std::int64_t frame = platform::Time::frameCount(); frame != m_playInFrameFrame) {
        m_listAudioClipPlayInFrame.clear();
        m_playInFrameFrame = frame;
    }
    // Only a sound with a single clip is filtered: several clips vary by themselves.
    if (group->clips.size() == 1 && m_listAudioClipPlayInFrame.contains(group->clips.front().Lock()))
        return std::nullopt;
    platform::SoundController* controller = platform::SoundBank::Play(soundData->soundBankData);
    // A start that failed records nothing, so another try in the same frame is let through.
    if (AudioSource* source = controller ? controller->audioSource() : nullptr)
        if (platform::AudioClip* clip = source->clip()) m_listAudioClipPlayInFrame.insert(clip);
    // A failed start gives an optional that holds an empty handle; nullopt means the sound was
    // refused or has no clips.
    return SoundController(controller);
}

}  // namespace Morvane::SoundSystem
