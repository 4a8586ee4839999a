#include "framework/ui/sorting/PanelSorting.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Morvane::PanelSystem {

using platform::Canvas;
using platform::RenderMode;

RenderMode PanelSorting::GetCanvasRenderMode(const Canvas& canvas) {
    switch (canvas.renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return RenderMode::ScreenSpaceOverlay;
        // Without a camera it draws as an overlay.
        case RenderMode::ScreenSpaceCamera:
            return canvas.worldCamera.IsAlive() ? RenderMode::ScreenSpaceCamera
                                                : RenderMode::ScreenSpaceOverlay;
        case RenderMode::WorldSpace:
            return RenderMode::WorldSpace;
    }
    platform::Log::Error(
        "Haven't programmed for this render mode yet: " + std::to_string(static_cast<int>(canvas.renderMode)),
        &canvas);
    return RenderMode::ScreenSpaceOverlay;
}

void PanelSorting::ApplyBeforeOpen(bool useSorting, int layerId, PanelCanvasCache& cache,
                                   const platform::SceneObject& panel) {
    if (!useSorting) return;
    if (!cache.isTryGetCanvas) {
        cache.isTryGetCanvas = true;
        cache.canvasOfThis = panel.GetComponent<Canvas>();
    }
    Canvas* canvas = cache.canvasOfThis.Lock();
    if (!canvas) return;
    // Only a root canvas or a nested one with its own sorting order is managed.
    if (!canvas->isRootCanvas() && !canvas->overrideSorting) return;
    const RenderMode mode = GetCanvasRenderMode(*canvas);
    CanvasList* list = nullptr;
    switch (mode) {
        case RenderMode::ScreenSpaceCamera:
            list = &camera[canvas->sortingLayerName][layerId];
            break;
        case RenderMode::WorldSpace:
            list = &world[canvas->sortingLayerName][layerId];
            break;
        default:
            list = &overlay[layerId];
            break;
    }
    const platform::Ref<Canvas> ref(canvas);
    if (std::find(list->begin(), list->end(), ref) == list->end()) list->push_back(ref);
    ApplyInternal(*list, mode, layerId, *canvas);
}

void PanelSorting::ApplyInternal(CanvasList& list, RenderMode mode, int layerId, Canvas& own) {
    SortingDatabase* table = m_table ? m_table() : nullptr;
    // Without a table there is nothing to number from: the canvases keep their orders.
    if (!table) return;
    const int start = table->GetStartOrderInLayer(layerId);
    // A canvas that was destroyed or changed mode leaves this list until it opens again.
    std::erase_if(list, [mode](const platform::Ref<Canvas>& c) {
        const Canvas* canvas = c.Lock();
        return !canvas || GetCanvasRenderMode(*canvas) != mode;
    });
    std::vector<Canvas*> active;
    active.reserve(list.size());
    for (auto& c : list) {
        Canvas* canvas = c.Lock();
        if (canvas->gameObject()->activeFlag()) active.push_back(canvas);
    }
    std::stable_sort(active.begin(), active.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    int next = start;
    for (Canvas* canvas : active) {
        if (canvas == &own) continue;
        // One hidden only by a parent waits at the bottom of the layer.
        if (canvas->gameObject()->activeInTree())
            canvas->sortingOrder = next++;
        else
            canvas->sortingOrder = start;
    }
    own.sortingOrder = next;
}

}  // namespace Morvane::PanelSystem
