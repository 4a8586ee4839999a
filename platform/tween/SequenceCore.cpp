/*
 * Builds a timeline of child tweens and callbacks, and plays it. Placing an element stretches the
 * duration to cover it. On playback, ApplyLoop turns the loop position into eased sequence time,
 * moves the children with Goto, then fires the callbacks lying between the last applied position
 * and the new one.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

namespace platform {

namespace {
float ChildLength(const TweenCore& t) {
    return t.delay + t.FullDuration();
}
}  // namespace

void SequenceCore::Place(TweenCore* child, float start) {
    // Must come before the length is taken, or the sequence would become infinitely long.
    if (child->loops < 0) child->loops = 1;  // a nested tween cannot loop forever
    children.push_back({child, start});
    duration = std::max(duration, start + ChildLength(*child));
    lastStart = start;
}

void SequenceCore::AddCallback(float at, std::function<void()> fn) {
    callbacks.push_back({at, std::move(fn)});
    duration = std::max(duration, at);
}

void SequenceCore::Shift(float seconds) {
    for (Child& c : children) c.start += seconds;
    for (Callback& c : callbacks) c.at += seconds;
    lastStart += seconds;
    duration += seconds;
}

void SequenceCore::ApplyLoop(float position, int loopIndex) {
    float s = position;
    // Odd yoyo loops run backwards: with a duration of 4, position 1 becomes 3.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) s = duration - position;
    if (duration > 0) s = duration * EaseValue(s / duration);
    const bool forward = s >= m_previous;
    const float previous = m_previous;
    m_previous = s;

    auto applyChild = [s](const Child& c) {
        TweenCore& t = *c.tween;
        if (t.killed) return;
        float local = s - c.start - t.delay;
        if (local < 0) {
            if (!t.started) return;  // not reached yet: its start value is not taken
            local = 0;
        }
        if (local > t.FullDuration()) local = t.FullDuration();
        // A child resting at an end it already showed is left alone, so that it
        // does not overwrite a later child animating the same value.
        if (t.started && local == t.elapsed) return;
        if (t.TargetGone()) return;
        // Lent to the child for this one Goto and cleared after it, so no stale pointer is kept.
        t.liveTarget = t.hasTarget ? t.target.LockObject() : nullptr;
        t.Goto(local);
        t.liveTarget = nullptr;
    };
    auto fireCallbacks = [&](bool fwd) {
        for (const Callback& cb : callbacks) {
            if (killed) return;
            // The position just left is excluded and the one reached is included, so a callback
            // does not fire twice when play stops on it and goes on the same way.
            bool crossed = fwd ? (cb.at > previous && cb.at <= s) || (previous < 0 && cb.at == 0 && s >= 0)
                               : (cb.at >= s && cb.at < previous);
            if (crossed && cb.fn) cb.fn();
        }
    };
    if (forward) {
        for (const Child& c : children) {
            if (killed) return;
            applyChild(c);
        }
        fireCallbacks(true);
    } else {
        // Going back, the earliest child writes last, so its value wins where children share a
        // target.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (killed) return;
            applyChild(*it);
        }
        fireCallbacks(false);
    }
}

}  // namespace platform
