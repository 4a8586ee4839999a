/*
 * Tracks one source's playback as a playing flag, a paused flag and a position in seconds that
 * Advance moves on. Enabling registers the source with the audio system, which then calls Advance
 * on each tick; disabling stops and unregisters it. Paused is set only on top of playing, so a
 * stopped source can't be paused.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"

namespace platform {

void AudioSource::set_clip(const AudioClip* c) {
    // Setting the same clip again leaves playback running.
    if (m_clip.LockObject() == c) return;
    Stop();
    m_clip = c;
}

void AudioSource::Play() {
    if (!clip() || !isActiveAndEnabled()) return;
    m_playing = true;
    m_paused = false;
    m_time = 0;
}

void AudioSource::Pause() {
    if (m_playing) m_paused = true;
}

void AudioSource::UnPause() {
    if (m_playing) m_paused = false;
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_time = 0;
}

void AudioSource::set_time(float seconds) {
    AudioClip* c = clip();
    // Without a clip the upper bound is 0, so the position becomes 0.
    m_time = std::clamp(seconds, 0.0f, c ? c->length : 0.0f);
}

void AudioSource::Advance(float dt) {
    if (!isPlaying()) return;
    AudioClip* c = clip();
    if (!c) {
        Stop();
        return;
    }
    // The sign of pitch is dropped, so a negative pitch still moves forward.
    m_time += dt * std::fabs(pitch);
    if (m_time < c->length) return;
    // Looping keeps the overshoot: at 1.9 s in a 2 s clip, a step of 0.1 s at pitch 2 gives 2.1,
    // which wraps to 0.1. The length check keeps fmod from a zero divisor, which would yield NaN.
    if (loop && c->length > 0)
        m_time = std::fmod(m_time, c->length);
    else
        Stop();
}

void AudioSource::OnEnable() {
    AudioSystem::Current().Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // A source can be disabled when no engine is current, and Current() requires one.
    if (Engine::Current()) AudioSystem::Current().Remove(this);
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", m_clip);
    v("outputAudioMixerGroup", outputAudioMixerGroup);
    v("mute", mute);
    v("bypassEffects", bypassEffects);
    v("bypassListenerEffects", bypassListenerEffects);
    v("bypassReverbZones", bypassReverbZones);
    v("playOnAwake", playOnAwake);
    v("loop", loop);
    v("priority", priority);
    v("volume", volume);
    v("pitch", pitch);
    v("panStereo", panStereo);
    v("spatialBlend", spatialBlend);
    v("reverbZoneMix", reverbZoneMix);
    v("dopplerLevel", dopplerLevel);
    v("spread", spread);
    v("rolloffMode", rolloffMode);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
}

}  // namespace platform
