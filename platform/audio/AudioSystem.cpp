/*
 * Keeps a list of source pointers and, once per tick, passes the same unscaled time step to each.
 * Sources may come and go while the pass runs: a removal leaves a null that is swept afterwards,
 * and an added source is reached in the same pass.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine) : m_engine(engine) {
    m_sources.reserve(64);
    m_engine.AddFrameSystem(this);
}

AudioSystem::~AudioSystem() {
    m_engine.RemoveFrameSystem(this);
}

void AudioSystem::Add(AudioSource* s) {
    if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end()) m_sources.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    auto it = std::find(m_sources.begin(), m_sources.end(), s);
    if (it == m_sources.end()) return;
    // Erasing during a tick would shift later sources down and could make the running loop skip
    // one.
    if (m_ticking) {
        *it = nullptr;
        m_holes = true;
    } else {
        m_sources.erase(it);
    }
}

void AudioSystem::Tick() {
    m_ticking = true;
    const float dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < m_sources.size(); ++i)
        if (AudioSource* s = m_sources[i]) s->Advance(dt);
    m_ticking = false;
    if (m_holes) {
        std::erase(m_sources, nullptr);
        m_holes = false;
    }
}

}  // namespace platform
