/*
 * Offers windows by name on top of one shared PanelManagerCore, which holds the registry, the
 * manager object and the pending scene-load request. Opening goes through GetWindow, which may
 * create the window, while closing only looks it up. The actual open or close is then left to the
 * window itself.
 */
#include "framework/ui/window/WindowManager.h"

#include "framework/ui/panel/PanelManagerCore.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::WindowSystem {

namespace {

void ReportMissingTemplate(const std::string& key, const std::string& path) {
    platform::Log::Error("<color=red>Cannot load the template of window: " + key + "</color>\nPath: " + path);
}

// Filled by position, so the entries must follow the member order of PanelManagerTexts.
const PanelSystem::PanelManagerTexts kTexts{
    "Window Manager",
    "Chỉ có một Window Manager được tồn tại ---> Xóa",
    "<color=red>Không tìm thấy Window: {0}</color>",
    "<color=red>Window này đã tồn tại</color>",
    WindowManager::rootFolderResource,
    &ReportMissingTemplate,
    nullptr,
    false,
};

PanelSystem::PanelManagerCore<WindowManager, Window>& ManagerCore() {
    // Built on the first call, so static methods work before any manager object has awakened.
    static PanelSystem::PanelManagerCore<WindowManager, Window> core(kTexts);
    return core;
}

}  // namespace

PanelSystem::PanelRegistry<Window>& WindowManager::dictWindowInstance() {
    return ManagerCore().registry;
}

void WindowManager::ResetForTests() {
    ManagerCore().Reset();
}

WindowManager* WindowManager::Instance() {
    return ManagerCore().Instance();
}

void WindowManager::Awake() {
    ManagerCore().Adopt(this);
}

void WindowManager::OnDestroy() {
    ManagerCore().Release(this);
}

Window* WindowManager::Lookup(const std::string& windowName) {
    return ManagerCore().Lookup(windowName);
}

Window* WindowManager::GetWindow(const std::string& windowName) {
    return ManagerCore().GetOrCreate(windowName);
}

Window* WindowManager::OpenWindow(const std::string& windowName) {
    Window* window = GetWindow(windowName);
    // GetWindow gives null when no template exists; that null is passed on to the caller.
    if (window) window->OpenWithOption(window->CreateDefaultOpenOption());
    return window;
}

void WindowManager::CloseWindow(const std::string& windowName) {
    // Uses Lookup and not GetWindow, so closing an unregistered name does not create a window just
    // to close it.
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
    return ManagerCore().Register(windowName, window);
}

int WindowManager::CountWindowOpen() {
    return dictWindowInstance().CountOpen();
}

int WindowManager::CountWindowOpen(const std::string& ignoreWindow) {
    return dictWindowInstance().CountOpen(&ignoreWindow);
}

void WindowManager::PreLoadWindow(const std::string& windowName) {
    // A window that is already registered gets the same silent close request, so preloading the
    // name of an open window asks it to close.
    if (Window* window = GetWindow(windowName)) window->CloseImmediateSilent();
}

bool WindowManager::IsHasWindowInstance(const std::string& windowName) {
    // Asks the registry directly and so never creates the window.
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
    // Called for its effect, not its result: it makes sure a manager exists before the request is
    // stored.
    Instance();
    // The closure owns the name, since it runs long after the caller's string may be gone. With a
    // delay of 2, the scene load starts the routine and the window is looked up or created only 2
    // seconds later, so one registered in between is used.
    ManagerCore().StorePending([windowName = std::move(windowName), delay, delayIgnoreTimeScale, immediate] {
        RxSystem::MorvaneRx::RunCoroutine(
            PanelSystem::DelayThen(delay, delayIgnoreTimeScale, [windowName, immediate] {
                if (immediate)
                    OpenWindowImmediate(windowName);
                else
                    OpenWindow(windowName);
            }));
    });
}

}  // namespace Morvane::WindowSystem
