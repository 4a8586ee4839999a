/*
 * Connects scene components to the view registry and finds the template library. The components
 * hold no state of their own beyond their fields and pass names straight to ViewManager.
 */
#include "framework/ui/view/ViewCompanions.h"

#include "framework/ui/view/ViewManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morvane::ViewAnimSystem {

void AddToViewManagerRuntime::Awake() {
    ViewManager::RegisterView(viewName, viewAnim.Lock());
}

// Drops the view that ViewManager returns; a missing view is created on opening but not on
// closing.
void ViewManagerMethodShortcut::OpenView(const std::string& viewName) {
    ViewManager::OpenView(viewName);
}
void ViewManagerMethodShortcut::CloseView(const std::string& viewName) {
    ViewManager::CloseView(viewName);
}

void LibraryViewTemplate::Fields(platform::FieldVisitor& v) {
    v("m_viewAnimator_Canvas_Overlay_Portrait", m_viewAnimator_Canvas_Overlay_Portrait);
    v("m_viewAnimator_Canvas_Overlay_Landscape", m_viewAnimator_Canvas_Overlay_Landscape);
    v("m_viewAnimator_Overlay", m_viewAnimator_Overlay);
    v("m_viewAnimator_NonOverlay", m_viewAnimator_NonOverlay);
    v("m_viewTween_Canvas_Overlay_Portrait", m_viewTween_Canvas_Overlay_Portrait);
    v("m_viewTween_Canvas_Overlay_Landscape", m_viewTween_Canvas_Overlay_Landscape);
    v("m_viewTween_Overlay", m_viewTween_Overlay);
    v("m_viewTween_NonOverlay", m_viewTween_NonOverlay);
}

LibraryViewTemplate* LibraryViewTemplate::Instance() {
    // Weak, so once the asset is gone the lock fails and the search runs again. A failed search is
    // not remembered either.
    static platform::Ref<LibraryViewTemplate> cached;
    if (LibraryViewTemplate* library = cached.Lock()) return library;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    auto all = engine->resources().LoadAll<LibraryViewTemplate>("Morvane");
    if (all.empty()) return nullptr;
    // With several libraries in the folder, the first one LoadAll returns is used.
    cached = all.front();
    return all.front();
}

}  // namespace Morvane::ViewAnimSystem
