#pragma once
// Engine time as the game code reads it: 32-bit floats, advanced once a frame
// by the engine from its clock. Main thread only, except realtimeSinceStartup,
// which any thread may read.

#include <cstdint>

namespace platform {

// The values of the current frame. Owned by the engine.
struct TimeState {
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;  // clock seconds since start
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maxDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    float fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
    float displayRefreshRate = 60.0f;
};

class Time {
public:
    // The whole state of the current engine's frame (a zero state when none exists).
    static const TimeState& state();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // In a fixed-step callback this is the fixed step, as engines do.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float seconds);
    static float maxDeltaTime();
    static void set_maxDeltaTime(float seconds);
    static float timeScale();
    // 0 stops scaled time; negative values are refused.
    static void set_timeScale(float scale);
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
    static float displayRefreshRate();
};

}  // namespace platform
