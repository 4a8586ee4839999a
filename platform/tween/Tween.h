#pragma once
// Handles to tweens and sequences. A handle never dangles: once its tween is
// killed (or completed with auto-kill) every call on it does nothing and the
// queries answer false. The tween manager owns the tweens. Main thread only.

#include <cstdint>
#include <functional>

#include "platform/math/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace platform {

class Object;

class Tween {
public:
    Tween() = default;

    // Not killed.
    bool IsActive() const { return Core() != nullptr; }
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    // Back's overshoot or Flash's count.
    Tween& SetEase(Ease ease, float overshoot);
    // Elastic's amplitude and period.
    Tween& SetEase(Ease ease, float amplitude, float period);
    // The curve's value at normalized time t is the eased value.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Unscaled time when `isIndependentUpdate`.
    Tween& SetUpdate(bool isIndependentUpdate);
    Tween& SetUpdate(UpdateType type, bool isIndependentUpdate = false);
    Tween& SetTarget(const Object* target);
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Kills; with `complete` it first jumps to the end, running onComplete.
    void Kill(bool complete = false);
    // Jumps to the end (onComplete runs); killed after when auto-kill is on.
    void Complete();
    void Pause();
    void Play();

    bool operator==(const Tween&) const = default;

    TweenCore* Core() const;

protected:
    friend class TweenManager;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

// A timeline of tweens and callbacks, itself a tween (its default ease is Linear).
class Sequence : public Tween {
public:
    Sequence() = default;
    // At the end of the sequence.
    Sequence& Append(Tween tween);
    // At the start time of the element added last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atPosition, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

private:
    friend class TweenManager;
    SequenceCore* SeqCore() const;
};

}  // namespace platform
