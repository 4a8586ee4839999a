/*
 * Describes one road module by its path, its two end nodes and the spline found under the path.
 * CheckReferences resolves that spline and tells whether the module can be used, so it has to
 * succeed before the point methods have anything to work on. GetNodeLocalData and SetNodeLocalData
 * carry a point's shape out and back, which lets ModuleConnector restore it after tying two
 * splines to one node.
 */
#include "game/track/ModuleManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/spline/SplineComputer.h"

namespace ModuleSystem {

void ModuleManager::Fields(platform::FieldVisitor& v) {
    v("runningPath", runningPath);
    v("startNode", startNode);
    v("endNode", endNode);
}

// The result is not needed here; the call finds the spline early and logs a broken module even if
// no track asks for it.
void ModuleManager::Awake() {
    CheckReferences();
}

void ModuleManager::Start() {
    OnStart();
}

// Can be called repeatedly: the spline is searched for only while none is alive, and a module that
// failed before is checked afresh.
bool ModuleManager::CheckReferences() {
    std::string missing;
    platform::SceneObject* path = runningPath.Lock();
    if (!path) missing = "runningPath";
    if (path && !spline.IsAlive()) {
        if (auto* s = path->GetComponentInChildren<platform::SplineComputer>(true)) spline = s;
    }
    // Reported only when the path exists, since without a path the spline could not have been
    // looked for.
    if (path && !spline.IsAlive()) missing = "spline";
    // The separator depends on what was found before: a lack of spline and end node reads "spline,
    // endNode".
    if (!startNode.IsAlive()) missing += missing.empty() ? "startNode" : ", startNode";
    if (!endNode.IsAlive()) missing += missing.empty() ? "endNode" : ", endNode";
    const bool valid = missing.empty();
    // One log per instance, although Awake and the track's calls all come through here; later
    // failures just return false.
    if (!valid && !m_logged) {
        m_logged = true;
        platform::Log::Error("Road module \"" + gameObject()->name() + "\" lacks its " + missing +
                             " and is left out of the track");
    }
    return valid;
}

// Null without a node. The position and rotation getters below build on this pair and fall back to
// neutral values instead.
platform::Transform* ModuleManager::startNodeTransform() const {
    platform::Node* n = startNode.Lock();
    return n ? n->transform() : nullptr;
}
platform::Transform* ModuleManager::endNodeTransform() const {
    platform::Node* n = endNode.Lock();
    return n ? n->transform() : nullptr;
}
// Zero is also a valid position, so a caller that must detect a missing node should test the
// transform.
platform::Vector3 ModuleManager::startNodePosition() const {
    platform::Transform* t = startNodeTransform();
    return t ? t->position() : platform::Vector3(0);
}
platform::Vector3 ModuleManager::endNodePosition() const {
    platform::Transform* t = endNodeTransform();
    return t ? t->position() : platform::Vector3(0);
}
// Relative to the node's own parent, which need not be the spline's space; joining therefore
// converts the world position instead.
platform::Vector3 ModuleManager::startNodeLocalPosition() const {
    platform::Transform* t = startNodeTransform();
    return t ? t->localPosition() : platform::Vector3(0);
}
platform::Vector3 ModuleManager::endNodeLocalPosition() const {
    platform::Transform* t = endNodeTransform();
    return t ? t->localPosition() : platform::Vector3(0);
}
platform::Quaternion ModuleManager::startNodeRotation() const {
    platform::Transform* t = startNodeTransform();
    // The scalar part comes first, so this is the identity rotation.
    return t ? t->rotation() : platform::Quaternion(1, 0, 0, 0);
}
platform::Quaternion ModuleManager::endNodeRotation() const {
    platform::Transform* t = endNodeTransform();
    return t ? t->rotation() : platform::Quaternion(1, 0, 0, 0);
}

// Index of the last point: a spline of 5 points gives 4. Without a spline it is 0.
int ModuleManager::endNodeIndex() const {
    platform::SplineComputer* s = spline.Lock();
    return s ? s->pointCount() - 1 : 0;
}

void ModuleManager::SetNodeLocalData(int pointIndex, const NodeLocalData& data) {
    platform::SplineComputer* s = spline.Lock();
    if (!s) return;
    // The point is built from the four stored vectors, not edited from the current one, so the
    // data should come from GetNodeLocalData for the same point.
    platform::SplinePoint p;
    p.position = data.nodePosition;
    p.tangent = data.nodeTangent1Position;
    p.tangent2 = data.nodeTangent2Position;
    p.normal = data.nodeNormalPosition;
    s->SetPoint(pointIndex, p, platform::Spline::Space::Local);
}

// The position is the caller's and only the tangents and normal come from the spline. This lets a
// join put the point exactly on the node while keeping the curve's shape; without a spline only
// the position is filled in.
NodeLocalData ModuleManager::GetNodeLocalData(int pointIndex, const platform::Vector3& localPosition) const {
    NodeLocalData d;
    d.nodePosition = localPosition;
    if (platform::SplineComputer* s = spline.Lock()) {
        const platform::SplinePoint p = s->GetPoint(pointIndex, platform::Spline::Space::Local);
        d.nodeTangent1Position = p.tangent;
        d.nodeTangent2Position = p.tangent2;
        d.nodeNormalPosition = p.normal;
    }
    return d;
}

}  // namespace ModuleSystem
