/*
 * Runs a tween's clock. AdvanceSlow uses up the delay and hands the remaining time to Goto, which
 * starts the tween on first use, plays out each loop end it passes, shows the final position and
 * runs the callbacks. Since a callback may kill the tween, the killed flag is tested again between
 * steps.
 */
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace platform {

float TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

float TweenCore::EaseSlow(float t) const {
    // The curve receives t unclamped, unlike Easing::Evaluate, which clamps it.
    if (useCurve) return curve.Evaluate(t);
    return Easing::Evaluate(ease, t, overshootOrAmplitude, period);
}

namespace {
template <class F>
void Call(const F& f) {
    if (f) f();
}
}  // namespace

void TweenCore::Goto(float e) {
    if (killed) return;
    if (!started) {
        // Set before Startup and onStart, so that a nested call from a callback does not start the
        // tween again.
        started = true;
        Startup();
        Call(onStart);
        if (killed) return;
    }
    invDuration = duration > 0 ? 1 / duration : 0;
    const float full = FullDuration();
    if (e < 0) e = 0;
    if (e > full) e = full;
    const bool infinite = loops < 0;

    if (duration <= 0) {
        // An instant tween (or an empty sequence) shows its end at once.
        elapsed = e;
        ApplyLoop(0, infinite ? 0 : std::max(0, loops - 1));
        if (!complete && !infinite) {
            completedLoops = loops;
            Call(onUpdate);
            complete = true;
            Call(onStepComplete);
            Call(onComplete);
        }
        return;
    }

    // The end takes the loop count directly, so rounding in the division cannot lose the last
    // loop. With three loops of 2 seconds, 5 gives 2 and 6 gives 3.
    int targetLoops = e >= full ? loops : static_cast<int>(std::floor(e / duration));
    // Loops finished on the way: show each loop's end and report it.
    while (completedLoops < targetLoops && !killed) {
        ApplyLoop(duration, completedLoops);
        ++completedLoops;
        Call(onStepComplete);
        if (completedLoops < targetLoops || e < full) OnLoopRestart();
    }
    // Going back (a sequence's yoyo over a nested tween, or a restart).
    if (targetLoops < completedLoops) completedLoops = targetLoops;
    if (killed) return;
    elapsed = e;
    loopStartTime = static_cast<float>(completedLoops) * duration;
    if (e >= full) {
        // All loops are counted as completed here, so the last loop's index is one less.
        ApplyLoop(duration, loops - 1);
    } else {
        ApplyLoop(e - static_cast<float>(completedLoops) * duration, completedLoops);
    }
    if (killed) return;
    Call(onUpdate);
    if (e >= full && !complete) {
        complete = true;
        Call(onComplete);
    } else if (e < full) {
        // Moving back from the end lets onComplete run again on the next arrival.
        complete = false;
    }
}

void TweenCore::AdvanceSlow(float dt) {
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay is not lost: 0.4 of a 0.5 delay plus a 0.3 step leaves 0.2 for the
        // tween.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    Goto(elapsed + dt);
}

}  // namespace platform
