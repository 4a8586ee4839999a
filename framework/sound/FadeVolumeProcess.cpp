#include "framework/sound/FadeVolumeProcess.h"

#include "framework/sound/SoundManager.h"
#include "platform/core/Time.h"

namespace Morvane::SoundSystem {

FadeVolumeProcess::~FadeVolumeProcess() {
    StopProcess();
}

void FadeVolumeProcess::SetVolume(float volume) const {
    if (platform::AudioSource* s = Source()) s->volume = volume;
}

void FadeVolumeProcess::StartProcess(float fromVolume, float toVolume, float duration) {
    StopProcess();
    SoundManager* manager = SoundManager::Instance();
    if (duration > 0 && manager) {
        m_processTimeRemaining = duration;
        SetVolume(fromVolume);
        platform::RoutineHandle handle = manager->StartRoutine(Fade(this, fromVolume, toVolume, duration));
        if (handle.IsValid()) {
            crProcess = handle;
            return;
        }
    }
    // No time to fade over, or no manager able to run the fade: the end at once.
    Finish(toVolume);
}

void FadeVolumeProcess::StopProcess() {
    if (!crProcess) return;
    if (SoundManager* manager = SoundManager::Instance()) manager->StopRoutine(*crProcess);
    crProcess.reset();
}

void FadeVolumeProcess::Finish(float toVolume) {
    SetVolume(toVolume);
    crProcess.reset();
    m_processTimeRemaining = 0;
    // A copy: the callback may destroy this process (a stopped track removes its own).
    if (std::function<void()> finished = onFinished) finished();
}

platform::Routine FadeVolumeProcess::Fade(FadeVolumeProcess* self, float fromVolume, float toVolume,
                                          float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        self->SetVolume(fromVolume + (toVolume - fromVolume) * elapsed / duration);
        co_yield platform::WaitForFrameEnd{};
        elapsed += platform::Time::unscaledDeltaTime();
        self->m_processTimeRemaining = duration - elapsed;
    }
    // The process outlives its routine: its destruction stops the routine first.
    self->Finish(toVolume);
}

}  // namespace Morvane::SoundSystem
