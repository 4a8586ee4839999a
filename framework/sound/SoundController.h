#pragma once
// The handle of one started sound. The sound bank owns the controller behind
// it and may recycle or destroy it, so the handle holds it weakly: once it is
// gone the handle has no source, a length of 0, and Stop does nothing.
// An empty handle (the sound could not start) behaves the same. Main thread.

#include "platform/audio/SoundBank.h"

namespace Morvane::SoundSystem {

class SoundController {
public:
    SoundController() = default;
    explicit SoundController(platform::SoundController* controller) : soundBankController(controller) {}

    platform::Ref<platform::SoundController> soundBankController;

    // The source playing the sound; nullptr once the bank's controller is gone.
    platform::AudioSource* AudioSource() const;
    // Seconds of the source's clip; 0 when the controller or the clip is gone.
    float Length() const;
    // Asks the bank's controller to stop; nothing when it is gone.
    void Stop() const;
};

}  // namespace Morvane::SoundSystem
