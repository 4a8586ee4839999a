#pragma once
// The idle controllers of the audio framework, reused last in, first out.
// Destroyed entries (their scene was unloaded) and entries in use again are
// dropped when met. Every 10 seconds of real time the audio manager's frame
// trims the list to 20 entries, destroying idle controllers, most recently
// returned first. Main thread.

#include <vector>

#include "platform/core/Ref.h"

namespace Morvane::AudioSystem {

class AudioSourceController;

class AudioSourceControllerPool {
public:
    static constexpr std::size_t maxPool = 20;
    static constexpr float trimIntervalSeconds = 10;

    // An idle controller, its source reset and its object active; a new one
    // in the active scene when none is idle.
    static AudioSourceController* GetFromPool();
    // Refused for a destroyed controller, one in use, or one already in the
    // list; otherwise appended and its object deactivated.
    static void PutInPool(AudioSourceController* controller);
    static void RemoveFromPool(AudioSourceController* controller);
    static void ClearPoolIfMaximum();
    // Called every frame by the audio manager: trims once the interval has passed.
    static void Update();

    static std::size_t Count() { return s_list.size(); }
    static const std::vector<platform::Ref<AudioSourceController>>& listAudioSourceController() {
        return s_list;
    }
    // Tests: forgets every entry and the time of the last trim.
    static void ResetForTests();

private:
    static inline std::vector<platform::Ref<AudioSourceController>> s_list;
    static inline float s_lastTimeUpdate = 0;
};

}  // namespace Morvane::AudioSystem
