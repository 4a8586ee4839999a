#pragma once
// The track template's root: joins its road modules end to end into one
// path (each module snapped onto the previous module's end node, the two
// splines sharing that node) and places the merge board at the last end.
// The level flow calls ConnectAllModules right after instantiating the
// track. Main thread only.

#include <vector>

#include "game/track/ModuleManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ModuleSystem {

class ModuleConnector : public platform::Behaviour {
public:
    // In road order.
    std::vector<platform::Ref<ModuleManager>> listModule;
    // Template of the merge board; may be none.
    platform::Ref<platform::SceneObject> battleBoardPrefab;
    // The board instance once added.
    platform::Ref<platform::SceneObject> battleBoard;

    void Fields(platform::FieldVisitor& v) override;

    // Joins the modules in list order and adds the board. Modules missing a
    // reference are logged and left out.
    void ConnectAllModules();
    // The first and the last module's spline; nullptr without modules.
    platform::SplineComputer* GetStartSpline() const;
    platform::SplineComputer* GetEndSpline() const;
    // Rebuilds each spline of the list at once (nothing for an empty list).
    void RebuildMeshes(const std::vector<platform::Ref<platform::SplineComputer>>& meshes);

private:
    std::vector<ModuleManager*> UsableModules() const;
    void Join(ModuleManager* first, ModuleManager* second, bool firstPair);
    void AddBoard(ModuleManager* last);
};

}  // namespace ModuleSystem
