#pragma once
// Windows by name: a process-wide registry (names compared lower-cased) that
// creates missing windows from their templates ("Window/" + name, whatever
// the case of the file name), and one
// request to open a window after the next scene load. The registry needs no
// manager object; one exists where a scene holds it or where Instance (or a
// scene-load request) creates it, and it is kept across scene loads.
//
// Main thread only.

#include <functional>
#include <string>

#include "framework/ui/panel/PanelRegistry.h"
#include "framework/ui/window/Window.h"
#include "platform/core/Behaviour.h"

namespace Morvane::WindowSystem {

class WindowManager : public platform::Behaviour {
public:
    static constexpr const char* rootFolderResource = "Window";

    // The manager; creates the object "Window Manager" when there is none.
    static WindowManager* Instance();
    // The registered window, or one made from its template (nullptr, logged, when there is none).
    static Window* GetWindow(const std::string& windowName);
    static Window* OpenWindow(const std::string& windowName);
    static void CloseWindow(const std::string& windowName);
    static Window* OpenWindowImmediate(const std::string& windowName);
    static void CloseWindowImmediate(const std::string& windowName);
    // False (logged) when a live window is registered under the name.
    static bool RegisterWindow(const std::string& windowName, Window* window);
    // Opens the window after the next scene load (any scene, any mode), after
    // `delay` seconds when positive. A later request replaces a pending one.
    static void OpenWindowWhenSceneLoaded(const std::string& windowName, float delay,
                                          bool delayIgnoreTimeScale);
    static void OpenWindowImmediateWhenSceneLoaded(const std::string& windowName, float delay,
                                                   bool delayIgnoreTimeScale);
    static int CountWindowOpen();
    static int CountWindowOpen(const std::string& ignoreWindow);
    // Creates the window and puts it closed at once, without events.
    static void PreLoadWindow(const std::string& windowName);
    static bool IsHasWindowInstance(const std::string& windowName);

    static PanelSystem::PanelRegistry<Window>& dictWindowInstance();
    // Tests: forgets the registry, the manager and the pending request.
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

private:
    static Window* Lookup(const std::string& windowName);
    static void StoreSceneLoadedAction(std::string windowName, float delay, bool delayIgnoreTimeScale,
                                       bool immediate);
};

}  // namespace Morvane::WindowSystem
