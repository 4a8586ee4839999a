#pragma once
// Placed in a scene: fades a background track in when the next scene
// transition ends (one transition only; the scene name is not used). Main thread.

#include <cstdint>

#include "framework/sound/SoundData.h"
#include "platform/core/Behaviour.h"

namespace Morvane::SoundSystem::Template {

class FadePlayBGMusicWhenSceneTransitionEnd : public platform::Behaviour {
public:
    static constexpr const char* kNoManagerMessage =
        "<color=red>Không hoạt động vì SoundManager chưa có Instance";

    float fadeDuration = 2;
    float delay = 0;
    SoundData soundData;

    void Fields(platform::FieldVisitor& v) override {
        v("fadeDuration", fadeDuration);
        v("delay", delay);
        v("soundData", soundData);
    }
    void Awake() override;
    // Takes the listener off the one-shot list when it has not fired yet.
    void OnDestroy() override;

private:
    std::uint64_t m_listener = 0;
};

}  // namespace Morvane::SoundSystem::Template
