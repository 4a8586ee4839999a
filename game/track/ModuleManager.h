#pragma once
// One road module: a child object (runningPath) holding the module's spline,
// and the nodes at its two ends. The spline is found when the module is
// created, so that the track can be joined right after it is instantiated.
// A module missing one of its references logs it and is left out of the
// join. Main thread only.

#include "game/track/NodeLocalData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/spline/Node.h"
#include "platform/spline/SplineComputer.h"

namespace ModuleSystem {

class ModuleManager : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> runningPath;
    platform::Ref<platform::Node> startNode;
    platform::Ref<platform::Node> endNode;
    // Found among runningPath's children.
    platform::Ref<platform::SplineComputer> spline;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Called at start after the spline is found.
    virtual void OnStart() {}

    // Looks the spline up; false, with an error log naming the object (the
    // first time only), while the module lacks its path, its spline or a node.
    bool CheckReferences();

    platform::Transform* startNodeTransform() const;
    platform::Transform* endNodeTransform() const;
    platform::Vector3 startNodePosition() const;
    platform::Vector3 endNodePosition() const;
    platform::Vector3 startNodeLocalPosition() const;
    platform::Vector3 endNodeLocalPosition() const;
    platform::Quaternion startNodeRotation() const;
    platform::Quaternion endNodeRotation() const;
    int startNodeIndex() const { return 0; }
    int endNodeIndex() const;

    // Writes a point's position, handles and normal in the spline's local space.
    void SetNodeLocalData(int pointIndex, const NodeLocalData& data);
    // The shape of a point in the spline's local space, with the given position.
    NodeLocalData GetNodeLocalData(int pointIndex, const platform::Vector3& localPosition) const;

private:
    bool m_logged = false;
};

// The only kind of module; nothing more at start.
class ModuleNormal : public ModuleManager {
public:
    void OnStart() override {}
};

// Whether two modules may be joined: always.
struct ModuleMergeCondition {
    static bool CheckMergeCondition(const ModuleManager*, const ModuleManager*) { return true; }
};

}  // namespace ModuleSystem
