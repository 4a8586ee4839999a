#pragma once
// Advances the play positions of the current engine's enabled audio sources
// once a frame (a frame system), by unscaled time. Main thread only.

#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class AudioSource;

class AudioSystem final : public EngineModule, public FrameSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    static AudioSystem& Current() { return Engine::Require().Module<AudioSystem>(); }

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Tick() override;

private:
    Engine& m_engine;
    std::vector<AudioSource*> m_sources;
    bool m_ticking = false;
    bool m_holes = false;
};

}  // namespace platform
