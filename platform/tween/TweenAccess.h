#pragma once
// How each vector tween kind reads and writes its target's value: up to four
// floats through static `Get(Object*)` and `Set(Object*, const Vector4&)`.
// Each kind has a `SteadyKind` so that the tween manager can write a running
// tween's value with the kind's own store, inlined, instead of a call through
// the tween object. Internal to the tween module. Main thread only.

#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/tween/TweenCore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace tweenaccess {

inline Vector4 V4(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}
inline Vector3 V3(const Vector4& v) {
    return {v.x, v.y, v.z};
}

struct PositionAccess {
    static constexpr SteadyKind kKind = SteadyKind::Position;
    static Vector4 Get(Object* o) { return V4(static_cast<Transform*>(o)->position()); }
    static void Set(Object* o, const Vector4& v) { static_cast<Transform*>(o)->set_position(V3(v)); }
};
struct LocalPositionAccess {
    static constexpr SteadyKind kKind = SteadyKind::LocalPosition;
    static Vector4 Get(Object* o) { return V4(static_cast<Transform*>(o)->localPosition()); }
    static void Set(Object* o, const Vector4& v) { static_cast<Transform*>(o)->set_localPosition(V3(v)); }
};
struct ScaleAccess {
    static constexpr SteadyKind kKind = SteadyKind::Scale;
    static Vector4 Get(Object* o) { return V4(static_cast<Transform*>(o)->localScale()); }
    static void Set(Object* o, const Vector4& v) { static_cast<Transform*>(o)->set_localScale(V3(v)); }
};
struct EulerAccess {
    static constexpr SteadyKind kKind = SteadyKind::Euler;
    static Vector4 Get(Object* o) { return V4(static_cast<Transform*>(o)->eulerAngles()); }
    static void Set(Object* o, const Vector4& v) { static_cast<Transform*>(o)->set_eulerAngles(V3(v)); }
};
struct LocalEulerAccess {
    static constexpr SteadyKind kKind = SteadyKind::LocalEuler;
    static Vector4 Get(Object* o) { return V4(static_cast<Transform*>(o)->localEulerAngles()); }
    static void Set(Object* o, const Vector4& v) { static_cast<Transform*>(o)->set_localEulerAngles(V3(v)); }
};
struct GroupAlphaAccess {
    static constexpr SteadyKind kKind = SteadyKind::GroupAlpha;
    static Vector4 Get(Object* o) { return {static_cast<CanvasGroup*>(o)->alpha, 0, 0, 0}; }
    static void Set(Object* o, const Vector4& v) { static_cast<CanvasGroup*>(o)->alpha = v.x; }
};
struct ColorAccess {
    static constexpr SteadyKind kKind = SteadyKind::Color;
    static Vector4 Get(Object* o) {
        const platform::Color& c = static_cast<Graphic*>(o)->color;
        return {c.r, c.g, c.b, c.a};
    }
    static void Set(Object* o, const Vector4& v) {
        auto* g = static_cast<Graphic*>(o);
        g->color = {v.x, v.y, v.z, v.w};
        g->MarkMeshDirty();
    }
};
struct AnchoredAccess {
    static constexpr SteadyKind kKind = SteadyKind::Anchored;
    static Vector4 Get(Object* o) { return V4(static_cast<RectTransform*>(o)->anchoredPosition3D()); }
    static void Set(Object* o, const Vector4& v) {
        static_cast<RectTransform*>(o)->set_anchoredPosition3D(V3(v));
    }
};

}  // namespace tweenaccess
}  // namespace platform
