#pragma once
// The tween kinds: values read from their target when the tween starts and
// moved towards an end value. Internal to the tween module (see Tweens.h).

#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenCore.h"

namespace platform {

// Up to four floats of a target, read and written through an accessor type
// with static `Vector4 Get(Object*)` and `void Set(Object*, const Vector4&)`
// (a template, so that the write inlines in the frame loop).
template <class Access>
class VectorTweener final : public TweenCore {
public:
    Vector4 endValue{0};
    bool shortestAngles = false;  // the change per component is the shortest turn (degrees)

    SteadyKind SteadyWrite() const override {
        return valueMask == 0xF ? Access::kKind : SteadyKind::None;  // a partial write reads the target first
    }

protected:
    void Startup() override {
        Object* o = LiveTarget();
        if (!o) return;
        valueStart = Access::Get(o);
        valueChange = endValue - valueStart;
        for (int i = 0; i < 4; ++i) {
            if (!(valueMask & (1 << i)))
                valueChange[i] = 0;
            else if (shortestAngles)
                valueChange[i] = Math::DeltaAngle(valueStart[i], endValue[i]);
        }
    }
    void ApplyLoop(float position, int loopIndex) override {
        Object* o = LiveTarget();
        if (!o) return;
        float u = duration > 0 ? position * invDuration : 1;
        if (loopType == LoopType::Yoyo && (loopIndex & 1)) u = 1 - u;
        const float e =
            EaseValue(u) + (loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f);
        Vector4 v = valueStart + valueChange * e;
        if (valueMask != 0xF) {
            Vector4 current = Access::Get(o);
            for (int i = 0; i < 4; ++i)
                if (valueMask & (1 << i)) current[i] = v[i];
            v = current;
        }
        Access::Set(o, v);
    }
};

// A float through getter and setter functions (values of anything).
class FunctionTweener final : public TweenCore {
public:
    std::function<float()> get;  // null: starts at `from`
    std::function<void(float)> set;
    float from = 0;
    float endValue = 0;

protected:
    void Startup() override;
    void ApplyLoop(float position, int loopIndex) override;

private:
    float m_start = 0;
};

// A rotation: spherical interpolation, or a turn added about local or world axes.
class RotationTweener final : public TweenCore {
public:
    enum class Kind { Slerp, AddLocal, AddWorld };
    Kind kind = Kind::Slerp;
    bool local = false;
    Quaternion endValue{1, 0, 0, 0};
    Vector3 addEuler{0};

protected:
    void Startup() override;
    void ApplyLoop(float position, int loopIndex) override;

private:
    Quaternion m_start{1, 0, 0, 0};
};

// Jumps: horizontal moves eased to the end while the height follows
// `jumps` parabolic arcs of `power` above the eased straight line; in world
// space, or in the parent's space when `local` (a jump that moves with its parent).
class JumpTweener final : public TweenCore {
public:
    Vector3 endValue{0};
    float power = 1;
    int jumps = 1;
    bool local = false;

protected:
    void Startup() override;
    void ApplyLoop(float position, int loopIndex) override;

private:
    Vector3 m_start{0};
};

// Shakes the local rotation through `vibrato` offsets per second within
// `strength` degrees per axis, fading out when asked, and ends where it began.
class ShakeRotationTweener final : public TweenCore {
public:
    Vector3 strength{0};
    int vibrato = 10;
    float randomness = 90;  // 0: offsets alternate in sign, without chance
    bool fadeOut = true;

protected:
    void Startup() override;
    void ApplyLoop(float position, int loopIndex) override;

private:
    Quaternion m_start{1, 0, 0, 0};
    std::vector<Vector3> m_offsets;  // made at start; the last is zero
};

}  // namespace platform
