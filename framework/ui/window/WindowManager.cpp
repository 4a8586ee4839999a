#include "framework/ui/window/WindowManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/values/CompositeFormat.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::WindowSystem {

namespace {

platform::Ref<WindowManager> g_instance;
bool g_isInitialized = false;
std::function<void()> g_onSceneLoadedActionOnce;

}  // namespace

PanelSystem::PanelRegistry<Window>& WindowManager::dictWindowInstance() {
    static PanelSystem::PanelRegistry<Window> registry;
    return registry;
}

void WindowManager::ResetForTests() {
    dictWindowInstance().Clear();
    g_instance.Reset();
    g_isInitialized = false;
    g_onSceneLoadedActionOnce = nullptr;
}

WindowManager* WindowManager::Instance() {
    if (WindowManager* manager = g_instance.Lock()) return manager;
    platform::Engine& engine = platform::Engine::Require();
    platform::SceneObject* object = engine.CreateObject("Window Manager");
    return object->AddComponent<WindowManager>();
}

void WindowManager::Awake() {
    WindowManager* current = g_instance.Lock();
    if (current && current != this) {
        platform::Log::Info("Chỉ có một Window Manager được tồn tại ---> Xóa", this);
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    g_instance = this;
    platform::Engine& engine = platform::Engine::Require();
    engine.DontDestroyOnLoad(gameObject());
    if (!g_isInitialized) {
        g_isInitialized = true;
        // Outlives the manager object, as the registry does.
        engine.AddSceneLoadedListener(
            [](const platform::Scene&, platform::LoadSceneMode) { OnSceneLoaded(); });
    }
}

void WindowManager::OnDestroy() {
    if (g_instance.Lock() == this) g_instance.Reset();
}

Window* WindowManager::Lookup(const std::string& windowName) {
    const std::string key = PanelSystem::PanelRegistry<Window>::Key(windowName);
    if (Window* window = dictWindowInstance().Find(key)) return window;
    platform::Log::Info(platform::Format("<color=red>Không tìm thấy Window: {0}</color>", key));
    return nullptr;
}

Window* WindowManager::GetWindow(const std::string& windowName) {
    const std::string key = PanelSystem::PanelRegistry<Window>::Key(windowName);
    if (Window* window = dictWindowInstance().Find(key)) return window;
    const std::string path = std::string(rootFolderResource) + "/" + key;
    platform::Engine& engine = platform::Engine::Require();
    std::string error;
    auto* root = dynamic_cast<platform::SceneObject*>(engine.resources().LoadAny(path, &error));
    // A template that exists but cannot be read says why, besides the line below.
    if (!root && engine.resources().ReadText(path)) platform::Log::Error(error);
    Window* original = root ? root->GetComponent<Window>() : nullptr;
    if (!original) {
        platform::Log::Error("<color=red>Cannot load the template of window: " + key +
                             "</color>\nPath: " + path);
        return nullptr;
    }
    Window* window = engine.Instantiate(original);
    if (!window) return nullptr;
    dictWindowInstance().Store(key, window);
    return window;
}

Window* WindowManager::OpenWindow(const std::string& windowName) {
    Window* window = GetWindow(windowName);
    if (window) window->OpenWithOption(window->CreateDefaultOpenOption());
    return window;
}

void WindowManager::CloseWindow(const std::string& windowName) {
    if (Window* window = Lookup(windowName)) window->CloseWithOption(window->CreateDefaultCloseOption());
}

Window* WindowManager::OpenWindowImmediate(const std::string& windowName) {
    Window* window = GetWindow(windowName);
    if (window) window->OpenImmediate();
    return window;
}

void WindowManager::CloseWindowImmediate(const std::string& windowName) {
    if (Window* window = Lookup(windowName)) window->CloseImmediate();
}

bool WindowManager::RegisterWindow(const std::string& windowName, Window* window) {
    return dictWindowInstance().Register(windowName, window, "<color=red>Window này đã tồn tại</color>");
}

int WindowManager::CountWindowOpen() {
    return dictWindowInstance().CountOpen();
}

int WindowManager::CountWindowOpen(const std::string& ignoreWindow) {
    return dictWindowInstance().CountOpen(&ignoreWindow);
}

void WindowManager::PreLoadWindow(const std::string& windowName) {
    if (Window* window = GetWindow(windowName)) window->CloseImmediateSilent();
}

bool WindowManager::IsHasWindowInstance(const std::string& windowName) {
    return dictWindowInstance().Find(windowName) != nullptr;
}

void WindowManager::OpenWindowWhenSceneLoaded(const std::string& windowName, float delay,
                                              bool delayIgnoreTimeScale) {
    StoreSceneLoadedAction(windowName, delay, delayIgnoreTimeScale, false);
}

void WindowManager::OpenWindowImmediateWhenSceneLoaded(const std::string& windowName, float delay,
                                                       bool delayIgnoreTimeScale) {
    StoreSceneLoadedAction(windowName, delay, delayIgnoreTimeScale, true);
}

void WindowManager::StoreSceneLoadedAction(std::string windowName, float delay, bool delayIgnoreTimeScale,
                                           bool immediate) {
    Instance();
    g_onSceneLoadedActionOnce = [windowName = std::move(windowName), delay, delayIgnoreTimeScale, immediate] {
        RxSystem::MorvaneRx::RunCoroutine(OpenAfterDelay(windowName, delay, delayIgnoreTimeScale, immediate));
    };
}

void WindowManager::OnSceneLoaded() {
    std::function<void()> action = std::move(g_onSceneLoadedActionOnce);
    g_onSceneLoadedActionOnce = nullptr;
    if (!action) return;
    try {
        action();
    } catch (...) {
        RxSystem::LogCurrentException();
    }
    // A request stored while the action ran is dropped too.
    g_onSceneLoadedActionOnce = nullptr;
}

platform::Routine WindowManager::OpenAfterDelay(std::string windowName, float delay,
                                                bool delayIgnoreTimeScale, bool immediate) {
    if (delay > 0) {
        if (delayIgnoreTimeScale)
            co_yield platform::WaitForSecondsRealtime{delay};
        else
            co_yield platform::WaitForSeconds{delay};
    }
    if (immediate)
        OpenWindowImmediate(windowName);
    else
        OpenWindow(windowName);
}

}  // namespace Morvane::WindowSystem
