/*
 * Looks the bank's controller up anew for each query and compares its play count with the one
 * taken at construction, so a recycled controller reads as gone.
 */
#include "framework/sound/SoundController.h"

namespace Morvane::SoundSystem {

platform::SoundController* SoundController::Live() const {
    platform::SoundController* c = soundBankController.Lock();
    // A count of 5 in the handle and 6 on the controller means another sound has it.
    return c && c->inUse() && c->playCount() == m_playCount ? c : nullptr;
}

platform::AudioSource* SoundController::AudioSource() const {
    platform::SoundController* c = Live();
    return c ? c->audioSource() : nullptr;
}

float SoundController::Length() const {
    platform::AudioSource* source = AudioSource();
    platform::AudioClip* clip = source ? source->clip() : nullptr;
    return clip ? clip->length : 0.0f;
}

void SoundController::Stop() const {
    if (platform::SoundController* c = Live()) platform::SoundBank::Stop(c);
}

}  // namespace Morvane::SoundSystem
