#pragma once
// One volume fade of one audio source, run as a step routine on the sound
// manager that advances at the end of each frame by real (unscaled) time, so
// it goes on while game time is paused. A process is reused: starting it
// stops the fade in progress. Main thread.

#include <functional>
#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"

namespace Morvane::SoundSystem {

class FadeVolumeProcess {
public:
    explicit FadeVolumeProcess(platform::AudioSource* source = nullptr) : audioSource(source) {}
    // Stops the fade in progress (without onFinished).
    ~FadeVolumeProcess();
    FadeVolumeProcess(const FadeVolumeProcess&) = delete;
    FadeVolumeProcess& operator=(const FadeVolumeProcess&) = delete;

    platform::Ref<platform::AudioSource> audioSource;
    // Runs when a fade reaches its end, not when it is stopped. It may destroy this process.
    std::function<void()> onFinished;
    std::optional<platform::RoutineHandle> crProcess;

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
