/*
 * Keeps a tree of transforms that store local poses and work out world poses on demand by walking
 * up the parents; no world value is cached. World setters convert into the parent's space and
 * store the local result. A change of pose or parent moves the change mark down the whole subtree,
 * and SetParent keeps the parent pointer and the parent's child list in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

// Recurses because a descendant's world pose depends on this one; the cost grows with the size of
// the subtree.
void Transform::MarkChanged() {
    ++m_changeStamp;
    for (Transform* child : m_children) child->MarkChanged();
}

// A transform counts as a child of itself, which lets SetParent refuse itself as parent along with
// its descendants.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    // Needed even if the setters below store equal local values, because the parent itself has
    // changed.
    MarkChanged();
    if (worldPositionStays) {
        set_position(worldPos);
        set_rotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        // Undoes the new parent's scale on each axis: world scale 6 under a parent of scale 2
        // becomes local 3. An axis where the parent's scale is zero gets 0 instead of a division
        // by zero.
        set_localScale(Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                               ps.z != 0 ? worldScale.z / ps.z : 0));
    }
    SceneObject* owner = gameObject();
    if (owner && parent && parent->gameObject() && owner->m_live) {
        // A live object under a new parent joins its scene, and its active state may change.
        owner->m_sceneHandle = parent->gameObject()->m_sceneHandle;
    }
    if (owner && owner->m_live)
        if (Engine* e = Engine::Current()) e->OnActiveChanged(owner);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after removal. In A, B, C, moving A to 1 gives B, A, C; moving it
    // to 5 is clamped to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to land at the end.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// An empty path returns this transform. At each level the first child with the name is taken
// without backtracking, so for "a/b" a second child named a is not searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->m_children)
            if (c->gameObject() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::set_position(const Vector3& p) {
    set_localPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::set_rotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    set_localRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it can
// differ from the scale in the matrix.
Vector3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation, then the parent's matrix.
    Matrix4x4 local = glm::translate(Matrix4x4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(Matrix4x4(1), m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // The 1 in w makes the translation apply, as a point needs.
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    set_rotation(Math::LookRotation(worldPoint - position(), up));
}

void Transform::Fields(FieldVisitor& v) {
    v("localPosition", m_localPosition);
    v("localRotation", m_localRotation);
    // Engine data usually gives Euler angles; they win when they differ from the quaternion.
    Vector3 euler = localEulerAngles();
    const Vector3 before = euler;
    v("localEulerAngles", euler);
    v("localScale", m_localScale);
    // An untouched Euler value leaves the quaternion as visited, avoiding a needless conversion
    // there and back.
    if (euler != before) set_localEulerAngles(euler);
    MarkChanged();  // the visitor may have written any of them
}

}  // namespace platform
