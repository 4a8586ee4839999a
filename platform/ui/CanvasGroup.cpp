/*
 * Folds the enabled groups on an object and its ancestors into one effective state; with no
 * groups, alpha stays 1 and both flags true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"

namespace platform {

CanvasGroup::Combined CanvasGroup::Combine(const SceneObject* object) {
    Combined out;
    for (const SceneObject* o = object; o; o = o->parentObject()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            out.alpha *= g->alpha;
            out.interactable = out.interactable && g->interactable;
            out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts;
            // Only ends the climb after this object, so its remaining groups still count.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return out;
}

}  // namespace platform
