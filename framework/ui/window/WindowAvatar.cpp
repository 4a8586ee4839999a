/*
 * Passes requests on to a source window and mirrors that window's phases. The first request
 * subscribes to the source's events, which then come back through Follow.
 */
#include "framework/ui/window/WindowAvatar.h"

namespace Morvane::WindowSystem {

platform::SceneObject* WindowAvatar::GetWindowObject() {
    Window* source = originalWindow.Lock();
    return source ? source->GetWindowObject() : nullptr;
}

void WindowAvatar::OpenWithOption(OpenOption option) {
    // Subscribing comes first, otherwise phases fired during the forwarded call would be missed.
    Initialize();
    if (Window* source = originalWindow.Lock()) source->OpenWithOption(option);
}

void WindowAvatar::CloseWithOption(CloseOption option) {
    Initialize();
    if (Window* source = originalWindow.Lock()) source->CloseWithOption(option);
}

void WindowAvatar::Initialize() {
    if (initialized) return;
    Window* source = originalWindow.Lock();
    // Leaves initialized false, so a later request can still subscribe once a source is set.
    if (!source) return;
    initialized = true;
    // The listeners stay with the source and may outlive this avatar; the weak reference turns
    // them into no-ops then.
    const platform::Ref<WindowAvatar> self(this);
    auto follow = [self](PanelSystem::PanelPhase phase) {
        return [self, phase](WindowEventData data) {
            if (WindowAvatar* avatar = self.Lock()) avatar->Follow(data, phase);
        };
    };
    source->windowEvents.onOpen.AddListener(follow(PanelSystem::PanelPhase::Open));
    source->windowEvents.onOpened.AddListener(follow(PanelSystem::PanelPhase::Opened));
    source->windowEvents.onClose.AddListener(follow(PanelSystem::PanelPhase::Close));
    source->windowEvents.onClosed.AddListener(follow(PanelSystem::PanelPhase::Closed));
}

void WindowAvatar::Follow(const WindowEventData& data, PanelSystem::PanelPhase phase) {
    // States are copied before firing, so listeners on the avatar already read the new ones.
    if (data.window) SetStates(data.window->preWindowState(), data.window->windowState());
    FireEventOfPhase(phase, data);
}

}  // namespace Morvane::WindowSystem
