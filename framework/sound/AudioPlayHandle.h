#pragma once
// The handle of one clip played by the audio framework. The pool hands a
// controller out again once it is stopped, so the handle holds the controller
// weakly and remembers which of its uses is its own: once its clip stopped
// (by itself or by a call) or the controller is gone, the handle reaches
// nothing, and its calls never touch a later sound on the same controller.
// An empty handle (the clip could not play) behaves the same. Main thread.

#include <cstdint>

#include "framework/sound/AudioSourceController.h"

namespace Morvane::AudioSystem {

class AudioPlayHandle {
public:
    AudioPlayHandle() = default;
    explicit AudioPlayHandle(AudioSourceController* controller)
        : m_controller(controller), m_useCount(controller ? controller->useCount() : 0) {}

    // The controller while it still plays (or holds paused) this handle's clip; nullptr otherwise.
    AudioSourceController* controller() const;
    explicit operator bool() const { return controller() != nullptr; }
    // Stop once the clip is no longer this handle's.
    AudioSourceController::State state() const;
    platform::AudioSource* AudioSource() const;

    // The controller's operations, carried out only while the clip is this handle's.
    void Play() const;
    void Pause() const;
    void UnPause() const;
    void Stop() const;
    void PlayFromStart() const;

private:
    platform::Ref<AudioSourceController> m_controller;
    std::uint64_t m_useCount = 0;
};

}  // namespace Morvane::AudioSystem
