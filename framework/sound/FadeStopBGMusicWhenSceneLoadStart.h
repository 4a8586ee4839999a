#pragma once
// Placed in a scene: fades the background music out when the next scene load
// starts (one load only; the scene name is not used). Main thread.

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace Morvane::SoundSystem::Template {

class FadeStopBGMusicWhenSceneLoadStart : public platform::Behaviour {
public:
    static constexpr const char* kNoManagerMessage =
        "<color=red>Không hoạt động vì BackgroundMusicController chưa có Instance</color>";

    float fadeDuration = 2;
    float delay = 0;

    void Fields(platform::FieldVisitor& v) override {
        v("fadeDuration", fadeDuration);
        v("delay", delay);
    }
    void Awake() override;
    // Takes the listener off the one-shot list when it has not fired yet.
    void OnDestroy() override;

private:
    std::uint64_t m_listener = 0;
};

}  // namespace Morvane::SoundSystem::Template
