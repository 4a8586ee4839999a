#pragma once
// The sorting allocator: before a panel opens, its canvas gets the highest
// sorting order of its layer, so the panel opened last draws on top of the
// other panels of that layer while the layers keep their stacking.
//
// Windows and views each have one allocator (their own table and registries)
// with identical behaviour. The registries are process-wide and never
// cleared; destroyed canvases are pruned when a panel of their list opens.
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/ui/sorting/SortingDatabase.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

namespace Morvane::PanelSystem {

// A panel's lookup of its own canvas, done once on its first open.
struct PanelCanvasCache {
    bool isTryGetCanvas = false;
    platform::Ref<platform::Canvas> canvasOfThis;
};

class PanelSorting {
public:
    using CanvasList = std::vector<platform::Ref<platform::Canvas>>;
    using LayerLists = std::map<int, CanvasList>;

    // `table` returns the family's table or nullptr (it logs why).
    explicit PanelSorting(std::function<SortingDatabase*()> table) : m_table(std::move(table)) {}

    // The whole sorting step for a panel that is about to open.
    void ApplyBeforeOpen(bool useSorting, int layerId, PanelCanvasCache& cache,
                         const platform::SceneObject& panel);
    // Overlay, camera (only with a camera) or world; another mode logs and counts as overlay.
    static platform::RenderMode GetCanvasRenderMode(const platform::Canvas& canvas);
    // Renumbers one list, the panel's own canvas last and on top.
    void ApplyInternal(CanvasList& list, platform::RenderMode mode, int layerId, platform::Canvas& own);

    // By layer id.
    LayerLists overlay;
    // By engine sorting-layer name, then layer id.
    std::map<std::string, LayerLists> camera;
    std::map<std::string, LayerLists> world;

    void Clear() {
        overlay.clear();
        camera.clear();
        world.clear();
    }

private:
    std::function<SortingDatabase*()> m_table;
};

}  // namespace Morvane::PanelSystem
