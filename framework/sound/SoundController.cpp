#include "framework/sound/SoundController.h"

namespace Morvane::SoundSystem {

platform::AudioSource* SoundController::AudioSource() const {
    platform::SoundController* c = soundBankController.Lock();
    return c ? c->audioSource() : nullptr;
}

float SoundController::Length() const {
    platform::AudioSource* source = AudioSource();
    platform::AudioClip* clip = source ? source->clip() : nullptr;
    return clip ? clip->length : 0.0f;
}

void SoundController::Stop() const {
    if (platform::SoundController* c = soundBankController.Lock()) platform::SoundBank::Stop(c);
}

}  // namespace Morvane::SoundSystem
