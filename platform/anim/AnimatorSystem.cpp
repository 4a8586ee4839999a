/*
 * Holds a list of raw animator pointers, which it doesn't own, and updates the active ones on each
 * frame tick. The constructor and destructor hook it in and out of the engine's frame systems.
 * Animators may be added and removed while a tick runs: a removed entry becomes a null hole until
 * the pass ends, so the running index stays valid.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace platform {

AnimatorSystem::AnimatorSystem(Engine& engine) : m_engine(engine) {
    m_animators.reserve(256);
    m_engine.AddFrameSystem(this);
}

AnimatorSystem::~AnimatorSystem() {
    m_engine.RemoveFrameSystem(this);
}

void AnimatorSystem::Add(Animator* animator) {
    // A duplicate entry would be updated twice a frame.
    if (std::find(m_animators.begin(), m_animators.end(), animator) == m_animators.end())
        m_animators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    auto it = std::find(m_animators.begin(), m_animators.end(), animator);
    if (it == m_animators.end()) return;
    if (m_ticking) {
        *it = nullptr;
        m_holes = true;
    } else {
        m_animators.erase(it);
    }
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(
        std::count_if(m_animators.begin(), m_animators.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Tick() {
    m_ticking = true;
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Indexed, with size() read on each step: an Update may add animators, which can reallocate
    // the vector and would invalidate iterators. Those added are reached in this same pass.
    for (std::size_t i = 0; i < m_animators.size(); ++i) {
        Animator* a = m_animators[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    m_ticking = false;
    if (m_holes) {
        std::erase(m_animators, nullptr);
        m_holes = false;
    }
}

}  // namespace platform
