#pragma once
// The inside of a tween, owned by the tween manager: settings, the clock of
// delay and loops, and the callbacks. Code outside the tween module holds
// Tween handles instead.

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType : std::uint8_t { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class UpdateType : std::uint8_t { Normal = 0, Fixed = 1 };

class SequenceCore;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Fields read every frame come first and together, so that a running
    // tween touches few cache lines; callbacks and the curve come last.
    // --- settings ---
    float duration = 0;
    float delay = 0;
    float overshootOrAmplitude = Easing::kDefaultOvershoot;
    float period = 0;
    int loops = 1;  // -1: infinite
    Ease ease = Easing::kDefaultEase;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    bool independentUpdate = false;  // unscaled time
    bool useCurve = false;
    bool autoKill = true;
    bool hasTarget = false;        // set: the tween dies quietly once its target is destroyed
    std::uint8_t valueMask = 0xF;  // components a value tween writes

    // --- state ---
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    float delayElapsed = 0;
    float elapsed = 0;  // after the delay, loops included
    int completedLoops = 0;
    float loopStartTime = 0;  // elapsed time at which the current loop began
    float invDuration = 0;    // 1 / duration, kept by Goto
    RefBase target;
    // The target found alive by the tick that is running this tween (null otherwise).
    Object* liveTarget = nullptr;
    // The value tweens' start and change, here to share the hot cache lines.
    Vector4 valueStart{0};
    Vector4 valueChange{0};

    std::function<void()> onUpdate;  // tested every frame: next to the hot fields

    // --- cold ---
    AnimationCurve curve;
    std::function<void()> onStart, onStepComplete, onComplete, onKill;
    SequenceCore* parent = nullptr;
    std::uint32_t slot = 0;

    bool TargetGone() const { return hasTarget && !target.IsAlive(); }
    float FullDuration() const;  // infinite for infinite loops
    float EaseValue(float t) const {
        // The default ease and Linear inline: they are what most running tweens use.
        if (!useCurve) {
            if (ease == Ease::OutQuad || ease == Ease::Unset) {
                t = t < 0 ? 0 : t > 1 ? 1 : t;
                return 1 - (1 - t) * (1 - t);
            }
            if (ease == Ease::Linear) return t < 0 ? 0 : t > 1 ? 1 : t;
        }
        return EaseSlow(t);
    }

    // Moves to `elapsedTime` (delay excluded), capturing start values the first
    // time and running the callbacks of what it passes.
    void Goto(float elapsedTime);
    // Advances a top-level tween by a frame's delta time, delay first.
    void Advance(float dt) {
        if (killed || !playing || complete) return;
        // The steady case, inside one loop after the delay, without the bookkeeping of Goto.
        const float e = elapsed + dt;
        if (started && delayElapsed >= delay && e >= loopStartTime && e < loopStartTime + duration &&
            (loops < 0 || completedLoops < loops)) {
            elapsed = e;
            ApplyLoop(e - loopStartTime, completedLoops);
            if (onUpdate && !killed) onUpdate();
            return;
        }
        AdvanceSlow(dt);
    }

    // Writes a value to a target: the whole of a value tween's work in a
    // steady frame, run by the manager from its own record of the tween.
    using Setter = void (*)(Object* target, const Vector4& value);
    // The setter for valueStart + valueChange * eased, or nullptr when this
    // kind of tween applies its state in its own way.
    virtual Setter SteadySetter() const { return nullptr; }

protected:
    void AdvanceSlow(float dt);
    float EaseSlow(float t) const;
    Object* LiveTarget() const { return liveTarget ? liveTarget : target.LockObject(); }
    // Captures start values from the target (tweens run from the current value).
    virtual void Startup() {}
    // Shows the state at `position` seconds into loop number `loopIndex`.
    virtual void ApplyLoop(float position, int loopIndex) = 0;
    // A Restart or Incremental loop of a sequence begins again.
    virtual void OnLoopRestart() {}
};

}  // namespace platform
