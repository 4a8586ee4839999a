/*
 * Gives game code static access to the current engine's TimeState. Getters and setters go through
 * S(), which looks the engine up on each call, so values follow whichever engine is current.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
// With no engine, reads and writes land on one static fallback that starts with TimeState's
// defaults.
TimeState& S() {
    static TimeState none;
    Engine* e = Engine::Current();
    return e ? e->time() : none;
}
}  // namespace

const TimeState& Time::state() {
    return S();
}
float Time::time() {
    // Inside a fixed step, scaled time reads as the fixed clock.
    return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time);
}
float Time::unscaledTime() {
    return static_cast<float>(S().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(S().fixedTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(S().realtimeSinceStartup);
}
// Keeps the precision the float form loses: near 100000 seconds, neighbouring floats are about
// 0.008 apart.
double Time::realtimeSinceStartupAsDouble() {
    return S().realtimeSinceStartup;
}
float Time::deltaTime() {
    return S().deltaTime;
}
float Time::unscaledDeltaTime() {
    return S().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return S().fixedDeltaTime;
}
void Time::set_fixedDeltaTime(float seconds) {
    // Zero, negative and NaN values are ignored without a message.
    if (seconds > 0) S().fixedDeltaTime = seconds;
}
float Time::maxDeltaTime() {
    return S().maxDeltaTime;
}
void Time::set_maxDeltaTime(float seconds) {
    if (seconds > 0) S().maxDeltaTime = seconds;
}
float Time::timeScale() {
    return S().timeScale;
}
void Time::set_timeScale(float scale) {
    if (scale < 0) {
        Log::Error("Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    S().timeScale = scale;
}
std::int64_t Time::frameCount() {
    return S().frameCount;
}
int Time::targetFrameRate() {
    return S().targetFrameRate;
}
void Time::set_targetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
float Time::displayRefreshRate() {
    return S().displayRefreshRate;
}

}  // namespace platform
