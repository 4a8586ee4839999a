/*
 * Logs frame numbers from Awake, Start and a coroutine to show their timing, and reports the state
 * of windows. Listeners are attached in Awake, while the "Hello" window is opened from Update by a
 * key.
 */
#include "framework/sample/TestWindowSystem.h"

#include "framework/ui/window/WindowManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Morvane::WindowSystem {

void TestWindowSystem::Awake() {
    platform::Log::Info("Awake frame: " + std::to_string(platform::Time::frameCount()), this);
    // Started before the window check, so the frame log also appears when no window is assigned.
    StartRoutine(OneFrameLater());
    Window* w = window.Lock();
    if (!w) return;
    // "<window name> open: Opening" and so on.
    auto logger = [](std::string label) {
        // The label is captured by value: it is built from a temporary string, and the listener
        // outlives this function.
        return [label](WindowEventData data) {
            if (data.window) platform::Log::Info(label + PanelSystem::StateName(data.window->windowState()));
        };
    };
    // The name is read once, so the labels keep it even if the object is renamed later.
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
    // A null result means no window was opened, and then nothing is logged.
    if (Window* hello = WindowManager::OpenWindow("Hello"))
        platform::Log::Info("Window Hello: " + PanelSystem::StateName(hello->windowState()), this);
}

platform::Routine TestWindowSystem::OneFrameLater() {
    // Yielding null suspends the coroutine until the next frame.
    co_yield nullptr;
    platform::Log::Info("One frame after awake: " + std::to_string(platform::Time::frameCount()), this);
}

}  // namespace Morvane::WindowSystem
