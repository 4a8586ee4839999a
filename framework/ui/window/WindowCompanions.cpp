/*
 * Connects scene objects and editor events to WindowManager's static, name-based calls, and finds
 * the template library among the resources. The components keep no registry of their own.
 */
#include "framework/ui/window/WindowCompanions.h"

#include "framework/ui/window/WindowManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morvane::WindowSystem {

void AddToWindowManagerRuntime::Awake() {
    // The result is ignored: if the name is already held by a live window, that one stays
    // registered.
    WindowManager::RegisterWindow(windowName, window.Lock());
}

void AddToWindowManagerRuntime::Reset() {
    window = GetComponent<Window>();
    windowName = gameObject() ? gameObject()->name() : std::string();
}

void WindowManagerMethodShortcut::OpenWindow(const std::string& windowName) {
    // Creates the window from its template when the name is not registered; CloseWindow below does
    // not.
    WindowManager::OpenWindow(windowName);
}

void WindowManagerMethodShortcut::CloseWindow(const std::string& windowName) {
    WindowManager::CloseWindow(windowName);
}

void LibraryWindowTemplate::Fields(platform::FieldVisitor& v) {
    v("windowAnimator_Canvas_Overlay_Portrait", windowAnimator_Canvas_Overlay_Portrait);
    v("windowAnimator_Canvas_Overlay_Landscape", windowAnimator_Canvas_Overlay_Landscape);
    v("windowAnimator_Overlay", windowAnimator_Overlay);
    v("windowAnimator_NonOverlay", windowAnimator_NonOverlay);
    v("windowTween_Canvas_Overlay_Portrait", windowTween_Canvas_Overlay_Portrait);
    v("windowTween_Canvas_Overlay_Landscape", windowTween_Canvas_Overlay_Landscape);
    v("windowTween_Overlay", windowTween_Overlay);
    v("windowTween_NonOverlay", windowTween_NonOverlay);
}

LibraryWindowTemplate* LibraryWindowTemplate::Instance() {
    // Weak, so once the asset is gone Lock fails and the next call searches again.
    static platform::Ref<LibraryWindowTemplate> cached;
    if (LibraryWindowTemplate* library = cached.Lock()) return library;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    auto all = engine->resources().LoadAll<LibraryWindowTemplate>("Morvane");
    // An empty result is not remembered, so a library that becomes available later is still found.
    if (all.empty()) return nullptr;
    cached = all.front();
    return all.front();
}

}  // namespace Morvane::WindowSystem
