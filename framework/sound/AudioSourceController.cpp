/*
 * Couples a small state machine to an audio source: Play, Pause and UnPause act only from the
 * states they accept, and the state changes even when the source is gone. Update watches for the
 * natural end of a clip and routes it through Stop, the step that returns the controller to the
 * pool. The accessors look up the weakly held source anew and fall back to null, false or 0
 * without it.
 */
#include "framework/sound/AudioSourceController.h"

#include "framework/sound/AudioSourceControllerPool.h"
#include "platform/core/SceneObject.h"

namespace Morvane::AudioSystem {

platform::AudioClip* AudioSourceController::AudioClip() const {
    platform::AudioSource* s = AudioSource();
    return s ? s->clip() : nullptr;
}
void AudioSourceController::SetAudioClip(const platform::AudioClip* clip) {
    if (platform::AudioSource* s = AudioSource()) s->set_clip(clip);
}
bool AudioSourceController::Loop() const {
    platform::AudioSource* s = AudioSource();
    return s && s->loop;
}
void AudioSourceController::SetLoop(bool loop) {
    if (platform::AudioSource* s = AudioSource()) s->loop = loop;
}
float AudioSourceController::AudioClipLength() const {
    platform::AudioClip* clip = AudioClip();
    return clip ? clip->length : 0.0f;
}
platform::AudioMixerGroup* AudioSourceController::OutputAudioMixerGroup() const {
    platform::AudioSource* s = AudioSource();
    return s ? s->outputAudioMixerGroup.Lock() : nullptr;
}
void AudioSourceController::SetOutputAudioMixerGroup(const platform::AudioMixerGroup* group) {
    if (platform::AudioSource* s = AudioSource()) s->outputAudioMixerGroup = group;
}

void AudioSourceController::Play() {
    if (m_state != State::Stop && m_state != State::Pausing) return;
    m_state = State::Playing;
    // The pool deactivates the object of a returned controller, so it is made active before the
    // source plays.
    gameObject()->SetActive(true);
    if (platform::AudioSource* s = AudioSource()) s->Play();
}

void AudioSourceController::Pause() {
    if (m_state != State::Playing) return;
    m_state = State::Pausing;
    if (platform::AudioSource* s = AudioSource()) s->Pause();
}

void AudioSourceController::UnPause() {
    if (m_state != State::Pausing) return;
    m_state = State::Playing;
    if (platform::AudioSource* s = AudioSource()) s->UnPause();
}

void AudioSourceController::Stop() {
    // The state must turn to Stop before PutInPool runs, since the pool refuses a controller that
    // is still in use.
    m_state = State::Stop;
    if (platform::AudioSource* s = AudioSource()) s->Stop();
    AudioSourceControllerPool::PutInPool(this);
}

void AudioSourceController::PlayFromStart() {
    m_state = State::Playing;
    if (platform::AudioSource* s = AudioSource()) {
        s->Stop();
        s->Play();
    }
}

void AudioSourceController::Update() {
    // A clip that is not looped and came to its end by itself.
    if (m_state != State::Playing) return;
    platform::AudioSource* s = AudioSource();
    // Position 0 tells a finished clip from a source halted midway: one standing at 3.2 seconds is
    // left alone.
    if (s && !s->loop && !s->isPlaying() && s->time() == 0) Stop();
}

}  // namespace Morvane::AudioSystem
