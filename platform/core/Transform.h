#pragma once
// Position, rotation and scale in a hierarchy. Every scene object has exactly
// one (a Transform or a subclass such as the UI's RectTransform).

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Transform : public Component {
public:
    Transform* parent() const { return m_parent; }
    // Reparents; with worldPositionStays the world pose is kept, otherwise the
    // local pose is kept. A parent inside this transform's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    // Child by name, or a path "a/b/c"; nullptr when absent.
    Transform* Find(std::string_view path) const;

    const Vector3& localPosition() const { return m_localPosition; }
    void set_localPosition(const Vector3& p) { Assign(m_localPosition, p); }
    const Quaternion& localRotation() const { return m_localRotation; }
    void set_localRotation(const Quaternion& q) { Assign(m_localRotation, q); }
    const Vector3& localScale() const { return m_localScale; }
    void set_localScale(const Vector3& s) { Assign(m_localScale, s); }
    Vector3 localEulerAngles() const { return Math::EulerAngles(m_localRotation); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Math::Euler(e)); }

    // The change mark: a number that moves on whenever this transform's world
    // pose may have changed (its local pose or its parent changed, or any of
    // its parents' did). Keep a copy and compare it to learn whether to look
    // again; setting a pose to the value it has does not move it.
    std::uint64_t changeStamp() const { return m_changeStamp; }

    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Math::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vector3& delta) { set_position(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) {
        set_localRotation(m_localRotation * Math::Euler(eulerDegrees));
    }
    void LookAt(const Vector3& worldPoint, const Vector3& up = {0, 1, 0});

    void Fields(FieldVisitor& v) override;

private:
    friend class SceneObject;
    friend class Engine;
    void DetachFromParent();
    // Moves the change mark of this transform and of everything under it.
    void MarkChanged();
    template <class V>
    void Assign(V& field, const V& value) {
        const bool changed = field != value;
        field = value;
        if (changed) MarkChanged();
    }

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1};
    std::uint64_t m_changeStamp = 0;
};

}  // namespace platform
