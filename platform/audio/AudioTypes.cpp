/*
 * Enters the audio assets, the components and two source methods into a registry under string
 * names.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/SoundBank.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

void RegisterAudioTypes(ComponentRegistry& registry) {
    // The mark lives in the registry rather than in a static here, so a second registry still gets
    // the full set.
    if (!registry.MarkModuleRegistered("audio")) return;
    registry.Register<AudioClip>("AudioClip");
    registry.Register<AudioMixer>("AudioMixer");
    registry.Register<AudioMixerGroup>("AudioMixerGroup");
    registry.Register<AudioSource>("AudioSource");
    registry.Method<AudioSource>("Play", &AudioSource::Play);
    registry.Method<AudioSource>("Stop", &AudioSource::Stop);
    registry.Register<SoundDatabase>("SoundDatabase");
    registry.Register<SoundController>("SoundController");
}

}  // namespace platform
