/*
 * Holds the plain data that passes between windows, their animations and their listeners. An
 * option describes a request, its parameters travel on into WindowEventData, and that reaches both
 * the lasting events and the one-shot callbacks. The Fields methods tie the editable types to
 * stored data by key.
 */
#pragma once
// The window family's values: states, options, first action, event data,
// events and one-shot callbacks.

#include <functional>

#include "framework/ui/panel/PanelTypes.h"
#include "platform/core/Event.h"

namespace Morvane::WindowSystem {

// A declaration is enough for the pointers below; including Window.h would be circular, as it
// includes this header.
class Window;

using WindowState = PanelSystem::PanelState;
using PanelSystem::Parameters;
using PanelSystem::ParametersPtr;

// Open and close requests. The empty constructor gives the defaults;
// Clone shares the parameter dictionary.
struct OpenOption : PanelSystem::PanelOption {
    OpenOption() = default;
    // Assigned in the body because a constructor cannot initialize inherited members in its own
    // initializer list.
    OpenOption(float duration_, float delay_, bool fireEvent_) {
        duration = duration_;
        delay = delay_;
        fireEvent = fireEvent_;
    }
    // Changing the copy's delay leaves the original alone, which the delayed replay in Window
    // relies on; changes to the dictionary show in both.
    OpenOption Clone() const { return *this; }
};
struct CloseOption : PanelSystem::PanelOption {
    CloseOption() = default;
    CloseOption(float duration_, float delay_, bool fireEvent_) {
        duration = duration_;
        delay = delay_;
        fireEvent = fireEvent_;
    }
    CloseOption Clone() const { return *this; }
};

// What a window does by itself while it is still Null.
struct FirstAction {
    // Window::firstActionSettings casts these numbers to the PanelSystem enums, so neither
    // renumber nor reorder them.
    enum class WhenType : std::int32_t { Awake = 0, FirstEnable = 1, Start = 2 };
    enum class ActionType : std::int32_t { Open = 0, OpenImmediate = 1, Close = 2, CloseImmediate = 3 };
    // Left untouched, these defaults make a window open by itself at Start, animated and with
    // events.
    WhenType when = WhenType::Start;
    ActionType actionType = ActionType::Open;
    bool fireEvent = true;
    float delay = 0;
    void Fields(platform::FieldVisitor& v) {
        v("when", when);
        v("actionType", actionType);
        v("fireEvent", fireEvent);
        v("delay", delay);
    }
};

struct WindowEventData {
    // Not owned, and null in default-built data, so check it before use as WindowAvatar::Follow
    // does.
    Window* window = nullptr;
    ParametersPtr parameters;
    WindowEventData() = default;
    WindowEventData(Window* window_, ParametersPtr parameters_)
        : window(window_), parameters(std::move(parameters_)) {}
    // The same parameters, another window.
    static WindowEventData CloneEventData(const WindowEventData& eventData, Window* newWindow) {
        return WindowEventData(newWindow, eventData.parameters);
    }
};

using WindowSerializedEvent = platform::Event<WindowEventData>;

struct WindowEvents {
    WindowSerializedEvent onOpen, onOpened, onClose, onClosed;
    void Fields(platform::FieldVisitor& v) {
        v("onOpen", onOpen);
        v("onOpened", onOpened);
        v("onClose", onClose);
        v("onClosed", onClosed);
    }
};

// Each is cleared after the next firing of its phase.
struct WindowEventsOnce {
    std::function<void(WindowEventData)> OnOpen, OnOpened, OnClose, OnClosed;
};

struct WindowSortingConfig {
    bool useWindowSorting = false;
    // Has no effect while useWindowSorting is false.
    std::int32_t windowSortingLayerId = 0;
    bool UseWindowSorting() const { return useWindowSorting; }
    int WindowSortingLayerId() const { return windowSortingLayerId; }
    void Fields(platform::FieldVisitor& v) {
        v("useWindowSorting", useWindowSorting);
        v("windowSortingLayerId", windowSortingLayerId);
    }
};

}  // namespace Morvane::WindowSystem

template <>
struct platform::EnumNames<Morvane::WindowSystem::FirstAction::WhenType> {
    // Names follow the enumerators' numbers: index 1 is FirstEnable, whose value is 1. A new
    // enumerator needs its name at the matching place and a larger array size.
    static constexpr std::array<const char*, 3> names{"Awake", "FirstEnable", "Start"};
};
template <>
struct platform::EnumNames<Morvane::WindowSystem::FirstAction::ActionType> {
    static constexpr std::array<const char*, 4> names{"Open", "OpenImmediate", "Close", "CloseImmediate"};
};
