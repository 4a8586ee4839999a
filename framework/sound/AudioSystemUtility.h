#pragma once
// Puts an audio source back to the settings of a new one before it is reused.

namespace platform {
class AudioSource;
}

namespace Morvane::AudioSystem {

class AudioSystemUtility {
public:
    // Stops the source and resets its settings (the clip stays). Nothing for nullptr.
    static void ResetAudioSource(platform::AudioSource* audioSource);
};

}  // namespace Morvane::AudioSystem
