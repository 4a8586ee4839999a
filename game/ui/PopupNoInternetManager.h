#pragma once
// Blocks play behind the window "popup no internet" while the device has no
// network: the game is paused and merge input is off while the window is
// open; it re-checks reachability once a second and closes itself when the
// network is back, which resumes the game and gives merge input back its
// value from the moment the window opened. No close button and no time
// limit. Sits on the window's own object. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}

namespace Morvane::WindowSystem {
class Window;
struct WindowEventData;
}  // namespace Morvane::WindowSystem

namespace UI {

class PopupNoInternetManager : public platform::Behaviour {
public:
    static constexpr const char* windowName = "popup no internet";
    // Real seconds between two reachability checks while the window is up.
    static constexpr float checkInterval = 1.0f;
    // Degrees per real second the loading icon turns about its z axis.
    static constexpr float loadingIconSpeed = -180.0f;

    // --- engine data ---
    platform::Ref<Morvane::WindowSystem::Window> window;
    platform::Ref<platform::Transform> loadingIcon;

    // --- run time ---
    // Real time of the last open or check; -999 at creation.
    float lastTimeCheckInternet = -999;
    bool mergeStatusBeforePause = false;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Restarts the re-check timer and opens the window (ignored while it opens or is open).
    void Open();
    // The window "popup no internet" (registered or made from its template),
    // opened through its manager; nullptr, logged, when there is none.
    static PopupNoInternetManager* OpenStatic();

    // Whether the device has a network now.
    static bool IsReachable();

private:
    void AddWindowListeners();
    void OnOpen();
    void OnClose();

    platform::Ref<Morvane::WindowSystem::Window> m_listened;
    std::uint64_t m_openListener = 0;
    std::uint64_t m_closeListener = 0;
};

}  // namespace UI
