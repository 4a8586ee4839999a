/*
 * Builds one continuous track out of separate road modules and puts the board at its end.
 * ConnectAllModules filters the list, joins neighbours from front to back, and then snaps the
 * board onto the last end node. Each join places the second module, makes both splines share the
 * first one's end node, restores the point shapes and rebuilds. The order matters: a module can be
 * snapped only to a predecessor that already stands in its final place.
 */
#include "game/track/ModuleConnector.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/spline/SplineComputer.h"

namespace ModuleSystem {

namespace {

// A node's position in the local space of the spline it joins.
platform::Vector3 InSplineSpace(const platform::SplineComputer* spline, const platform::Transform* node) {
    // Point data is read and written in the spline's local space, so the node's world position has
    // to be converted before it can serve as a point position.
    return spline->transform()->InverseTransformPoint(node->position());
}

// Turns and moves `moved` so that `movedPoint` lands on `target`, facing the same way.
void Snap(platform::Transform* moved, const platform::Transform* movedPoint,
          const platform::Transform* target) {
    // When movedPoint has the same rotation as `moved`, this gives `moved` exactly the target's
    // rotation.
    const platform::Quaternion offset = glm::inverse(movedPoint->rotation()) * target->rotation();
    moved->set_rotation(moved->rotation() * offset);
    // Must follow the rotation, which swings a child point to a new place. For example, with
    // `moved` at z 0, its point at z -10 and the target at z 30, `moved` goes to z 40.
    moved->set_position(target->position() - movedPoint->position() + moved->position());
}

}  // namespace

void ModuleConnector::Fields(platform::FieldVisitor& v) {
    v("listModule", listModule);
    v("battleBoardPrefab", battleBoardPrefab);
}

// Keeps road order. An empty entry is logged here with its index; an incomplete module is logged
// by its own CheckReferences.
std::vector<ModuleManager*> ModuleConnector::UsableModules() const {
    std::vector<ModuleManager*> out;
    for (std::size_t i = 0; i < listModule.size(); ++i) {
        ModuleManager* m = listModule[i].Lock();
        if (!m) {
            platform::Log::Error("Track \"" + gameObject()->name() + "\": module " + std::to_string(i) +
                                 " of listModule is missing and is left out");
            continue;
        }
        if (m->CheckReferences()) out.push_back(m);
    }
    return out;
}

void ModuleConnector::ConnectAllModules() {
    const std::vector<ModuleManager*> modules = UsableModules();
    if (modules.empty()) {
        platform::Log::Error("Track \"" + gameObject()->name() + "\" has no usable road module");
        return;
    }
    // Neighbours are taken from the filtered list, so if B is left out of A, B, C, then A joins C
    // directly. Writing i + 1 < size avoids the unsigned wrap of size - 1 and makes no pass for a
    // single module.
    for (std::size_t i = 0; i + 1 < modules.size(); ++i) Join(modules[i], modules[i + 1], i == 0);
    // With a single module no Join has run, so this is its only rebuild here.
    modules.back()->spline->Rebuild(true);
    AddBoard(modules.back());
}

// Both modules must have passed CheckReferences: the locked nodes and splines are used without a
// null test.
void ModuleConnector::Join(ModuleManager* first, ModuleManager* second, bool firstPair) {
    platform::Node* firstEnd = first->endNode.Lock();
    platform::Node* secondStart = second->startNode.Lock();
    platform::SplineComputer* firstSpline = first->spline.Lock();
    platform::SplineComputer* secondSpline = second->spline.Lock();

    Snap(second->transform(), secondStart->transform(), firstEnd->transform());

    // Both shapes are read after the snap, when the nodes have their final positions, and before
    // AddConnection, which moves the connected point.
    const int endIndex = first->endNodeIndex();
    const NodeLocalData endShape =
        first->GetNodeLocalData(endIndex, InSplineSpace(firstSpline, firstEnd->transform()));
    const NodeLocalData startShape = second->GetNodeLocalData(
        second->startNodeIndex(), InSplineSpace(secondSpline, secondStart->transform()));
    // The second spline's start point leaves its own node before it is tied to the first module's
    // end node, so one node holds the seam.
    secondStart->RemoveConnection(secondSpline, second->startNodeIndex());
    secondStart->gameObject()->SetActive(false);
    firstEnd->AddConnection(secondSpline, second->startNodeIndex());
    // Connecting moved the point onto the node: each spline keeps its own shape.
    first->SetNodeLocalData(endIndex, endShape);
    second->SetNodeLocalData(second->startNodeIndex(), startShape);

    // Rebuilt only now, when the points have their final shape. The first module's other splines
    // are rebuilt with the first pair only; later pairs rebuild just the two main splines.
    firstSpline->Rebuild(true);
    if (firstPair)
        for (platform::SplineComputer* other : first->GetComponentsInChildren<platform::SplineComputer>(true))
            if (other != firstSpline) other->Rebuild(true);
    secondSpline->Rebuild(true);
}

void ModuleConnector::AddBoard(ModuleManager* last) {
    const platform::SceneObject* prefab = battleBoardPrefab.Lock();
    if (!prefab) return;
    platform::SceneObject* board = platform::Engine::Require().Instantiate(prefab, transform());
    // Stored before the start path is checked: a board without a usable path stays in the scene
    // and remains reachable, but is not snapped to the road.
    battleBoard = board;
    // The board's own start path is a module: its start node is the board's start point.
    ModuleManager* startPath = board->GetComponentInChildren<ModuleManager>(true);
    if (!startPath || !startPath->CheckReferences()) {
        platform::Log::Error("Track \"" + gameObject()->name() + "\": the board has no start path");
        return;
    }
    // The board is only placed at the end node; its path stays a spline of its own, with no shared
    // node as between road modules.
    Snap(board->transform(), startPath->startNodeTransform(), last->endNodeTransform());
    startPath->spline->Rebuild(true);
}

// The first live entry decides: if it is incomplete the answer is nullptr, and later modules are
// not tried.
platform::SplineComputer* ModuleConnector::GetStartSpline() const {
    for (const auto& r : listModule)
        if (ModuleManager* m = r.Lock()) return m->CheckReferences() ? m->spline.Lock() : nullptr;
    return nullptr;
}

// Same rule as GetStartSpline, walking from the back.
platform::SplineComputer* ModuleConnector::GetEndSpline() const {
    for (auto it = listModule.rbegin(); it != listModule.rend(); ++it)
        if (ModuleManager* m = it->Lock()) return m->CheckReferences() ? m->spline.Lock() : nullptr;
    return nullptr;
}

void ModuleConnector::RebuildMeshes(const std::vector<platform::Ref<platform::SplineComputer>>& meshes) {
    for (const auto& r : meshes)
        if (platform::SplineComputer* s = r.Lock()) s->Rebuild(true);
}

}  // namespace ModuleSystem
