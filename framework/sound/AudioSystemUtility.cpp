/*
 * Overwrites playback, mixing and distance settings with fixed defaults, so that the volume, pitch
 * or loop of the last sound does not carry over to the next one.
 */
#include "framework/sound/AudioSystemUtility.h"

#include "platform/audio/AudioSource.h"

namespace Morvane::AudioSystem {

void AudioSystemUtility::ResetAudioSource(platform::AudioSource* s) {
    if (!s) return;
    // Stopping comes first, so the changes below are not heard on a sound still playing.
    s->Stop();
    s->outputAudioMixerGroup = nullptr;
    s->mute = false;
    s->bypassEffects = false;
    s->bypassListenerEffects = false;
    s->bypassReverbZones = false;
    s->playOnAwake = true;
    s->loop = false;
    s->priority = 128;
    s->volume = 1;
    s->pitch = 1;
    s->panStereo = 0;
    s->spatialBlend = 0;
    s->reverbZoneMix = 1;
    s->dopplerLevel = 1;
    s->spread = 0;
    s->rolloffMode = platform::AudioRolloffMode::Logarithmic;
    s->minDistance = 1;
    s->maxDistance = 500;
}

}  // namespace Morvane::AudioSystem
