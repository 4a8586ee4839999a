#pragma once
// The handle of one started sound. The sound bank owns the controller behind
// it and may recycle or destroy it, so the handle holds it weakly and
// remembers which of the controller's sounds is its own: once that sound has
// ended or the controller is gone, the handle has no source, a length of 0,
// and Stop does nothing (it never reaches a later sound on the same
// controller). An empty handle (the sound could not start) behaves the same.
// Main thread.

#include <cstdint>

#include "platform/audio/SoundBank.h"

namespace Morvane::SoundSystem {

class SoundController {
public:
    SoundController() = default;
    explicit SoundController(platform::SoundController* controller)
        : soundBankController(controller), m_playCount(controller ? controller->playCount() : 0) {}

    platform::Ref<platform::SoundController> soundBankController;

    // The source playing the sound; nullptr once the sound ended or its controller is gone.
    platform::AudioSource* AudioSource() const;
    // Seconds of the source's clip; 0 when the controller or the clip is gone.
    float Length() const;
    // Asks the bank's controller to stop; nothing once the sound ended or it is gone.
    void Stop() const;

private:
    // The bank's controller while it still plays this handle's sound.
    platform::SoundController* Live() const;
    std::uint64_t m_playCount = 0;
};

}  // namespace Morvane::SoundSystem
