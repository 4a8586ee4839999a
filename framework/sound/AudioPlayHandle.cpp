/*
 * Nothing is cached between calls: each one resolves the handle again through controller(), which
 * checks the weakly held controller's use count against the one recorded at construction, and
 * reaches the controller only on a match.
 */
#include "framework/sound/AudioPlayHandle.h"

namespace Morvane::AudioSystem {

AudioSourceController* AudioPlayHandle::controller() const {
    AudioSourceController* c = m_controller.Lock();
    // The count alone is not enough: after a stop it still matches until the pool hands the
    // controller out again, and InUse covers that gap.
    return c && c->InUse() && c->useCount() == m_useCount ? c : nullptr;
}

AudioSourceController::State AudioPlayHandle::state() const {
    AudioSourceController* c = controller();
    return c ? c->state() : AudioSourceController::State::Stop;
}

platform::AudioSource* AudioPlayHandle::AudioSource() const {
    AudioSourceController* c = controller();
    return c ? c->AudioSource() : nullptr;
}

void AudioPlayHandle::Play() const {
    if (AudioSourceController* c = controller()) c->Play();
}

void AudioPlayHandle::Pause() const {
    if (AudioSourceController* c = controller()) c->Pause();
}

void AudioPlayHandle::UnPause() const {
    if (AudioSourceController* c = controller()) c->UnPause();
}

void AudioPlayHandle::Stop() const {
    if (AudioSourceController* c = controller()) c->Stop();
}

void AudioPlayHandle::PlayFromStart() const {
    if (AudioSourceController* c = controller()) c->PlayFromStart();
}

}  // namespace Morvane::AudioSystem
