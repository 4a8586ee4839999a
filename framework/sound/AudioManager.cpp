/*
 * Keeps one manager registered as the current instance and routes the static calls for volume,
 * group lookup and playback through it. A play checks the asset, takes a controller from the pool,
 * sets its clip and mixer group, and starts it; the mixer group is found from the asset's group id
 * by way of the database. A manager's Awake must have run before the static calls can find a mixer
 * or database.
 */
#include "framework/sound/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "framework/sound/AudioSourceControllerPool.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Morvane::AudioSystem {

using platform::Log;

void AudioManager::Awake() {
    AudioManager* current = Instance();
    // A second manager destroys its own game object and leaves the registered one in place.
    if (current && current != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    s_instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void AudioManager::Update() {
    // Only the registered manager drives the pool, so a duplicate adds no second update in a
    // frame.
    if (Instance() == this) AudioSourceControllerPool::Update();
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (Instance() == this) s_instance.Reset();
}

platform::AudioMixer* AudioManager::Mixer() {
    AudioManager* manager = Instance();
    if (!manager) {
        Log::Error(kNoInstanceMessage);
        return nullptr;
    }
    platform::AudioMixer* mixer = manager->audioMixer.Lock();
    if (!mixer) Log::Error("AudioManager has no audio mixer", manager);
    return mixer;
}

void AudioManager::SetVolume(const std::string& volumeName, float volume) {
    // NaN passes through std::clamp unchanged, so it is turned into silence first.
    if (std::isnan(volume)) volume = 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Level 0.5 gives -30 + 30 * 0.5 = -15 dB; exact zero leaves this scale and drops to -80.
    const float decibels = volume == 0 ? zeroDb : minDb + (maxDb - minDb) * volume;
    platform::AudioMixer* mixer = Mixer();
    if (mixer && !mixer->SetFloat(volumeName, decibels))
        Log::Error("Cannot setFloat audio mixer group with name: " + volumeName);
}

float AudioManager::GetVolume(const std::string& volumeName) {
    platform::AudioMixer* mixer = Mixer();
    float decibels = 0;
    if (!mixer || !mixer->GetFloat(volumeName, decibels)) {
        Log::Error("Cannot getFloat audio mixer group with name: " + volumeName);
        return 1;
    }
    // Covers the -80 written for silence as well as -30 itself; above that, -15 reads back as 15 /
    // 30 = 0.5.
    if (decibels <= minDb) return 0;
    decibels = std::clamp(decibels, minDb, maxDb);
    return (decibels - minDb) / (maxDb - minDb);
}

const AudioGroup* AudioManager::GetAudioGroup(std::int64_t audioGroupId) {
    AudioManager* manager = Instance();
    if (!manager) {
        Log::Error(kNoInstanceMessage);
        return nullptr;
    }
    AudioDatabase* database = manager->GetAudioDatabase();
    if (!database) {
        Log::Error("AudioManager has no audio database", manager);
        return nullptr;
    }
    return database->GetAudioGroup(audioGroupId);
}

const AudioGroup* AudioManager::GetAudioGroup(const AudioAsset* audioAsset) {
    return audioAsset ? GetAudioGroup(audioAsset->AudioGroupId()) : nullptr;
}

platform::AudioMixerGroup* AudioManager::GetAudioMixerGroup(std::int64_t audioGroupId) {
    const AudioGroup* group = GetAudioGroup(audioGroupId);
    return group ? group->AudioMixerGroup() : nullptr;
}

platform::AudioMixerGroup* AudioManager::GetAudioMixerGroup(const AudioAsset* audioAsset) {
    return audioAsset ? GetAudioMixerGroup(audioAsset->AudioGroupId()) : nullptr;
}

bool AudioManager::CheckAudioAsset(const AudioAsset* audioAsset) {
    if (!audioAsset) {
        Log::Error("Cannot play because audio asset is empty!");
        return false;
    }
    if (!audioAsset->AudioClip()) {
        Log::Error("Cannot play because audio clip is empty!");
        return false;
    }
    return true;
}

AudioPlayHandle AudioManager::Play(const AudioAsset* audioAsset) {
    // Checked before the pool is touched, so a refused play takes no controller.
    if (!CheckAudioAsset(audioAsset)) return AudioPlayHandle();
    AudioSourceController* controller = AudioSourceControllerPool::GetFromPool();
    platform::AudioClip* clip = audioAsset->AudioClip();
    controller->gameObject()->set_name("[ASC] " + clip->name());
    controller->SetAudioClip(clip);
    // An unknown group id yields a null mixer group here, and the play still goes ahead.
    controller->SetOutputAudioMixerGroup(GetAudioMixerGroup(audioAsset));
    controller->Play();
    return AudioPlayHandle(controller);
}

void AudioManager::PlayOnAudioSource(platform::AudioSource* audioSource, const AudioAsset* audioAsset) {
    if (!CheckAudioAsset(audioAsset)) return;
    if (!audioSource) {
        Log::Error("Cannot play because audio source is empty!");
        return;
    }
    audioSource->Stop();
    audioSource->set_clip(audioAsset->AudioClip());
    audioSource->outputAudioMixerGroup = GetAudioMixerGroup(audioAsset);
    audioSource->Play();
}

}  // namespace Morvane::AudioSystem
