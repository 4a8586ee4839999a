/*
 * Derives a UI rectangle from its parent's rectangle on demand, while its place is kept in the
 * local position. Sizes resolve upward: size() asks the parent's size(), and so on up the chain,
 * so resizing one rectangle reaches stretched descendants without any update pass. Local positions
 * do not follow by themselves. The setters and Fields therefore read the anchored positions first,
 * change the rectangle, then write them back, children before the element itself.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"

namespace platform {

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

// Zero without a rectangle parent, which leaves the element's size equal to its size delta.
Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->size() : Vector2(0);
}

Vector2 RectTransform::ParentRectMin() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2(0);
    Rect r = p->rect();
    return {r.x, r.y};
}

// Example: a 200 wide parent with pivot 0.5 starts at -100; anchors 0 and 1 with pivot 0.5 give
// -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference() const {
    Vector2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return ParentRectMin() + ParentSize() * anchor;
}

// Example: parent 200, anchors 0.25 to 0.75, delta 10 give 110. With equal anchors the parent's
// size drops out.
Vector2 RectTransform::size() const {
    return ParentSize() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = localPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::set_anchoredPosition(const Vector2& v) {
    Vector2 ref = AnchorReference();
    Vector3 local = localPosition();
    set_localPosition({ref.x + v.x, ref.y + v.y, local.z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(const Vector3& v) {
    Vector2 ref = AnchorReference();
    set_localPosition({ref.x + v.x, ref.y + v.y, v.z});
}

template <class F>
void RectTransform::KeepingChildren(F&& change) {
    // Up to 16 children are kept on the stack, so an animated rectangle does not allocate.
    constexpr std::size_t kInline = 16;
    const std::size_t n = children().size();
    std::array<std::pair<RectTransform*, Vector2>, kInline> small;
    std::vector<std::pair<RectTransform*, Vector2>> large;
    if (n > kInline) large.resize(n);
    auto* kept = n > kInline ? large.data() : small.data();
    std::size_t count = 0;
    // Children with a plain transform are skipped, as they have no anchors to follow.
    for (Transform* c : children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) kept[count++] = {r, r->anchoredPosition()};
    change();
    // Must run after the change: each setter computes its anchor reference from the new rectangle.
    for (std::size_t i = 0; i < count; ++i) kept[i].first->set_anchoredPosition(kept[i].second);
}

// Anchors, pivot and size keep the element's own anchored position, as a UI editor does.
void RectTransform::set_anchorMin(const Vector2& v) {
    Vector2 a = anchoredPosition();
    KeepingChildren([&] { m_anchorMin = v; });
    set_anchoredPosition(a);
}

void RectTransform::set_anchorMax(const Vector2& v) {
    Vector2 a = anchoredPosition();
    KeepingChildren([&] { m_anchorMax = v; });
    set_anchoredPosition(a);
}

void RectTransform::set_pivot(const Vector2& v) {
    Vector2 a = anchoredPosition();
    KeepingChildren([&] { m_pivot = v; });
    set_anchoredPosition(a);
}

// The own anchor reference does not depend on the size delta, but the children's references do.
void RectTransform::set_sizeDelta(const Vector2& v) {
    Vector2 a = anchoredPosition();
    KeepingChildren([&] { m_sizeDelta = v; });
    set_anchoredPosition(a);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::worldRect() const {
    // Under rotation any corner may be the lowest or leftmost, so all four are compared.
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::Fields(FieldVisitor& v) {
    // The base goes first because the anchored position read next depends on the local position.
    Transform::Fields(v);
    // The anchored position is derived; read it before the rectangle changes and
    // apply it after, so data may give it in any order with the other fields.
    Vector2 anchored = anchoredPosition();
    KeepingChildren([&] {
        v("anchorMin", m_anchorMin);
        v("anchorMax", m_anchorMax);
        v("pivot", m_pivot);
        v("sizeDelta", m_sizeDelta);
        v("anchoredPosition", anchored);
    });
    set_anchoredPosition(anchored);
}

}  // namespace platform
