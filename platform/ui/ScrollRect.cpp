/*
 * Converts between a 0..1 scroll position and the content's place in the viewport. The position is
 * not stored: Get measures both rectangles in the viewport's local space, and Set shifts the
 * content until that measurement would give the wanted value. Content that fits has no overflow,
 * so Get returns 0 and Set does nothing.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace platform {

namespace {
// A rectangle's min and max along an axis, in `space`'s local coordinates.
std::pair<float, float> Extent(const RectTransform& r, const Transform& space, int axis) {
    auto corners = r.GetWorldCorners();
    float lo = 1e30f, hi = -1e30f;
    for (const Vector3& c : corners) {
        float v = space.InverseTransformPoint(c)[axis];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Lock()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

float ScrollRect::Get(int axis) const {
    RectTransform* c = content.Lock();
    RectTransform* view = View();
    if (!c || !view) return 0;
    auto [cLo, cHi] = Extent(*c, *view, axis);
    auto [vLo, vHi] = Extent(*view, *view, axis);
    float overflow = (cHi - cLo) - (vHi - vLo);
    if (overflow <= 0) return 0;
    // Example: view -50..50 and content -80..120 overflow by 100, giving 30 / 100 = 0.3.
    // Unclamped, so content pulled past an edge reads outside 0..1.
    return (vLo - cLo) / overflow;
}

void ScrollRect::Set(int axis, float v) {
    RectTransform* c = content.Lock();
    RectTransform* view = View();
    if (!c || !view) return;
    auto [cLo, cHi] = Extent(*c, *view, axis);
    auto [vLo, vHi] = Extent(*view, *view, axis);
    float overflow = (cHi - cLo) - (vHi - vLo);
    if (overflow <= 0) return;
    float wantedLo = vLo - std::clamp(v, 0.0f, 1.0f) * overflow;
    Vector3 shift{0};
    shift[axis] = wantedLo - cLo;
    if (shift[axis] == 0) return;
    // Subtracting the transformed origin cancels the view's translation and leaves the shift as a
    // world offset.
    c->set_position(c->position() + view->TransformPoint(shift) - view->TransformPoint(Vector3(0)));
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::set_normalizedPosition(const Vector2& v) {
    Set(0, v.x);
    Set(1, v.y);
}

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("onValueChanged", onValueChanged);
}

}  // namespace platform
