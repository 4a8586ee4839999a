#pragma once
// The player's soft-lock watchdog: the run is stuck when the game has been
// waiting on one thing (platform::WaitingOn) for the limit of unscaled time
// with no scene load meanwhile. Checked once a frame, on the main thread.

#include <string>

namespace player {

class Watchdog {
public:
    static constexpr float kLimitSeconds = 120;

    explicit Watchdog(float limitSeconds = kLimitSeconds) : m_limit(limitSeconds) {}

    // After a frame: `now` in unscaled seconds, the active scene's handle.
    // True once the current wait has lasted the limit.
    bool Stuck(float now, int sceneHandle);
    // The error line for a stuck run.
    std::string Describe() const;

private:
    float m_limit;
    int m_scene = 0;
    float m_sceneSince = 0;
    std::string m_what;
};

}  // namespace player
