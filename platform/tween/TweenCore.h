#pragma once
// The inside of a tween, owned by the tween manager: settings, the clock of
// delay and loops, and the callbacks. Code outside the tween module holds
// Tween handles instead.

#include <cstdint>
#include <functional>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class UpdateType { Normal = 0, Fixed = 1 };

class SequenceCore;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // --- settings ---
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: infinite
    LoopType loopType = LoopType::Restart;
    Ease ease = Easing::kDefaultEase;
    float overshootOrAmplitude = Easing::kDefaultOvershoot;
    float period = 0;
    bool useCurve = false;
    AnimationCurve curve;
    UpdateType updateType = UpdateType::Normal;
    bool independentUpdate = false;  // unscaled time
    bool autoKill = true;
    RefBase target;  // set: the tween dies quietly once its target is destroyed
    bool hasTarget = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- state ---
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    float delayElapsed = 0;
    float elapsed = 0;  // after the delay, loops included
    int completedLoops = 0;
    SequenceCore* parent = nullptr;
    std::uint32_t slot = 0;

    bool TargetGone() const { return hasTarget && !target.IsAlive(); }
    float FullDuration() const;  // infinite for infinite loops
    float EaseValue(float t) const;

    // Moves to `elapsedTime` (delay excluded), capturing start values the first
    // time and running the callbacks of what it passes.
    void Goto(float elapsedTime);
    // Advances a top-level tween by a frame's delta time, delay first.
    void Advance(float dt);

protected:
    // Captures start values from the target (tweens run from the current value).
    virtual void Startup() {}
    // Shows the state at `position` seconds into loop number `loopIndex`.
    virtual void ApplyLoop(float position, int loopIndex) = 0;
    // A Restart or Incremental loop of a sequence begins again.
    virtual void OnLoopRestart() {}
};

}  // namespace platform
