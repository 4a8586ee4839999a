/*
 * Starts the referenced sound, either straight through the bank or by way of the manager's
 * per-frame filter, and hands the outcome back as a handle.
 */
#include "framework/sound/SoundData.h"

#include "framework/sound/SoundManager.h"

namespace Morvane::SoundSystem {

SoundController SoundData::Play() const {
    return SoundController(platform::SoundBank::Play(soundBankData));
}

std::optional<SoundController> SoundData::PlayIfNotInFrame() const {
    if (SoundManager* manager = SoundManager::Instance()) return manager->PlayIfNotInFrame(this);
    return Play();
}

float SoundData::Length() const {
    platform::AudioClip* clip = soundBankData.audioClip.Lock();
    return clip ? clip->length : 0.0f;
}

}  // namespace Morvane::SoundSystem
