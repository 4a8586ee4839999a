#pragma once
// One volume fade of one audio source, run as a step routine on the sound
// manager that advances at the end of each frame by real (unscaled) time, so
// it goes on while game time is paused. A process is reused: starting it
// stops the fade in progress. A process made for a started sound acts on its
// source only while that sound is still the one playing there: the bank may
// recycle the source for another sound, which the fade must leave alone.
// Main thread.

#include <functional>
#include <optional>

#include "framework/sound/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"

namespace Morvane::SoundSystem {

class FadeVolumeProcess {
public:
    explicit FadeVolumeProcess(platform::AudioSource* source = nullptr) : audioSource(source) {}
    explicit FadeVolumeProcess(const SoundController& started) { SetSound(started); }
    // Stops the fade in progress (without onFinished).
    ~FadeVolumeProcess();
    FadeVolumeProcess(const FadeVolumeProcess&) = delete;
    FadeVolumeProcess& operator=(const FadeVolumeProcess&) = delete;

    platform::Ref<platform::AudioSource> audioSource;
    // The started sound whose source is faded, when the process was given one.
    std::optional<SoundController> sound;
    // Runs when a fade reaches its end, not when it is stopped. It may destroy this process.
    std::function<void()> onFinished;
    std::optional<platform::RoutineHandle> crProcess;

    // Fades the source of a started sound from now on.
    void SetSound(const SoundController& started) {
        sound = started;
        audioSource = started.AudioSource();
    }
    // The faded source: nullptr once it is gone or plays a sound other than
    // the one this process was given.
    platform::AudioSource* Source() const { return sound ? sound->AudioSource() : audioSource.Lock(); }

    // Fades from one volume to another; a duration of 0 (or less) sets the end
    // volume and runs onFinished at once.
    void StartProcess(float fromVolume, float toVolume, float duration);
    // Leaves the volume where it is; onFinished does not run.
    void StopProcess();
    bool IsProcessRunning() const { return crProcess.has_value(); }
    // Seconds left of the current or last fade.
    float processTimeRemaining() const { return m_processTimeRemaining; }

private:
    static platform::Routine Fade(FadeVolumeProcess* self, float fromVolume, float toVolume, float duration);
    void SetVolume(float volume) const;
    void Finish(float toVolume);
    float m_processTimeRemaining = 0;
};

}  // namespace Morvane::SoundSystem
