#pragma once
// Advances the enabled animators of the current engine once a frame (a frame
// system). Animators register while enabled. Main thread only.

#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class Animator;

class AnimatorSystem final : public EngineModule, public FrameSystem {
public:
    explicit AnimatorSystem(Engine& engine);
    ~AnimatorSystem() override;
    static AnimatorSystem& Current() { return Engine::Require().Module<AnimatorSystem>(); }

    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t count() const;
    void Tick() override;

private:
    Engine& m_engine;
    std::vector<Animator*> m_animators;  // null where one left during a tick
    bool m_ticking = false;
    bool m_holes = false;
};

}  // namespace platform
