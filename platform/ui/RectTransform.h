#pragma once
// The transform of a UI element: a rectangle placed by anchors (fractions of
// the parent's rectangle), a pivot, an anchored position and a size delta.
//
// The local position stays the truth of where the element is (so plain
// transform moves keep working); the anchored position is the pivot's offset
// from the anchor reference point, lerp(anchorMin, anchorMax, pivot) of the
// parent's rectangle. Changing a rectangle keeps its children's anchored positions.

#include <array>

#include "platform/core/Transform.h"

namespace platform {

class RectTransform : public Transform {
public:
    const Vector2& anchorMin() const { return m_anchorMin; }
    void set_anchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return m_anchorMax; }
    void set_anchorMax(const Vector2& v);
    const Vector2& pivot() const { return m_pivot; }
    void set_pivot(const Vector2& v);
    const Vector2& sizeDelta() const { return m_sizeDelta; }
    void set_sizeDelta(const Vector2& v);

    Vector2 anchoredPosition() const;
    void set_anchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(const Vector3& v);

    // The rectangle in local space: (-pivot * size, size).
    Rect rect() const;
    Vector2 size() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world-space corners' bounding rectangle in the XY plane.
    Rect worldRect() const;

    void Fields(FieldVisitor& v) override;

private:
    RectTransform* parentRect() const;
    Vector2 ParentSize() const;
    Vector2 ParentRectMin() const;
    Vector2 AnchorReference() const;
    // Runs `change` on this rectangle, then restores the children's anchored positions.
    template <class F>
    void KeepingChildren(F&& change);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
};

}  // namespace platform
