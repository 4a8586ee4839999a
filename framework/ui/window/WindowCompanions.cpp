#include "framework/ui/window/WindowCompanions.h"

#include "framework/ui/window/WindowManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morvane::WindowSystem {

void AddToWindowManagerRuntime::Awake() {
    WindowManager::RegisterWindow(windowName, window.Lock());
}

void AddToWindowManagerRuntime::Reset() {
    window = GetComponent<Window>();
    windowName = gameObject() ? gameObject()->name() : std::string();
}

void WindowManagerMethodShortcut::OpenWindow(const std::string& windowName) {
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
    static platform::Ref<LibraryWindowTemplate> cached;
    if (LibraryWindowTemplate* library = cached.Lock()) return library;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    auto all = engine->resources().LoadAll<LibraryWindowTemplate>("Morvane");
    if (all.empty()) return nullptr;
    cached = all.front();
    return all.front();
}

void TestWindowSystem::Awake() {
    platform::Log::Info("Awake frame: " + std::to_string(platform::Time::frameCount()), this);
    StartRoutine(OneFrameLater());
    Window* w = window.Lock();
    if (!w) return;
    // "<window name> open: Opening" and so on.
    auto logger = [](std::string label) {
        return [label](WindowEventData data) {
            if (data.window) platform::Log::Info(label + PanelSystem::StateName(data.window->windowState()));
        };
    };
    const std::string name = w->gameObject()->name();
    w->windowEvents.onOpen.AddListener(logger(name + " open: "));
    w->windowEvents.onOpened.AddListener(logger(name + " opened: "));
    w->windowEvents.onClose.AddListener(logger(name + " close: "));
    w->windowEvents.onClosed.AddListener(logger(name + " closed: "));
}

void TestWindowSystem::Start() {
    platform::Log::Info("Start frame: " + std::to_string(platform::Time::frameCount()), this);
}

void TestWindowSystem::Update() {
    if (!platform::Engine::Require().input().GetKeyDown("1")) return;
    if (Window* hello = WindowManager::OpenWindow("Hello"))
        platform::Log::Info("Window Hello: " + PanelSystem::StateName(hello->windowState()), this);
}

platform::Routine TestWindowSystem::OneFrameLater() {
    co_yield nullptr;
    platform::Log::Info("One frame after awake: " + std::to_string(platform::Time::frameCount()), this);
}

}  // namespace Morvane::WindowSystem
