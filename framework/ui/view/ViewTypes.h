/*
 * Defines what travels through a view: an option carries a request in, and ViewEventData carries
 * the view and the request's parameters out to events and one-shot callbacks. The settings structs
 * are visited by name through Fields. Parameters are passed by shared pointer throughout, so all
 * receivers of one request see the same map.
 */
#pragma once
// The view family's values: status, options, first action, event data,
// events and one-shot callbacks.

#include <functional>

#include "framework/ui/panel/PanelTypes.h"
#include "platform/core/Event.h"

namespace Morvane::ViewAnimSystem {

// Declared only, because ViewAnim.h includes this header; nothing here may need more than a
// pointer to it.
class ViewAnim;

using ViewStatus = PanelSystem::PanelState;
using PanelSystem::Parameters;
using PanelSystem::ParametersPtr;

struct OpenOption : PanelSystem::PanelOption {
    // A fixed default that knows nothing of the view's own setting: a view with m_openDuration 0.2
    // opened with a plain OpenOption still takes 0.5. GetDefaultOpenOption uses the view's value.
    OpenOption() { duration = 0.5f; }
    OpenOption(float duration_, float delay_, bool fireEvent_) {
        duration = duration_;
        delay = delay_;
        fireEvent = fireEvent_;
    }
    // Copies the option but shares the parameter map, so a change to the map shows in both.
    OpenOption Clone() const { return *this; }
};
struct CloseOption : PanelSystem::PanelOption {
    CloseOption() { duration = 0.5f; }
    CloseOption(float duration_, float delay_, bool fireEvent_) {
        duration = duration_;
        delay = delay_;
        fireEvent = fireEvent_;
    }
    CloseOption Clone() const { return *this; }
};

namespace Core {

// What a view does by itself while it is still Null.
struct FirstAction {
    // ViewAnim casts these numbers to the panel enums, and the name tables at the end of the file
    // list them in the same order. A new value has to be added in all three places.
    enum class WhenType : std::int32_t { Awake = 0, OnFirstEnable = 1, Start = 2 };
    enum class ActionType : std::int32_t { Open = 0, OpenInstant = 1, Close = 2, CloseInstant = 3 };
    WhenType m_when = WhenType::Start;
    ActionType m_actionType = ActionType::Open;
    bool m_fireEvent = true;
    float m_delay = 0;
    void Fields(platform::FieldVisitor& v) {
        v("m_when", m_when);
        v("m_actionType", m_actionType);
        v("m_fireEvent", m_fireEvent);
        v("m_delay", m_delay);
    }
};

}  // namespace Core

struct ViewEventData {
    ViewAnim* viewAnim = nullptr;
    ParametersPtr parameters;
    ViewEventData() = default;
    ViewEventData(ViewAnim* view, ParametersPtr parameters_)
        : viewAnim(view), parameters(std::move(parameters_)) {}
    // Replaces the view only; the new data points to the same parameters, which may be null.
    static ViewEventData CloneEventData(const ViewEventData& eventData, ViewAnim* newViewAnim) {
        return ViewEventData(newViewAnim, eventData.parameters);
    }
};

using ViewSerializedEvent = platform::Event<ViewEventData>;

struct ViewEvent {
    ViewSerializedEvent m_OnOpen, m_OnOpened, m_OnClose, m_OnClosed;
    ViewSerializedEvent& OnOpen() { return m_OnOpen; }
    ViewSerializedEvent& OnOpened() { return m_OnOpened; }
    ViewSerializedEvent& OnClose() { return m_OnClose; }
    ViewSerializedEvent& OnClosed() { return m_OnClosed; }
    void Fields(platform::FieldVisitor& v) {
        v("m_OnOpen", m_OnOpen);
        v("m_OnOpened", m_OnOpened);
        v("m_OnClose", m_OnClose);
        v("m_OnClosed", m_OnClosed);
    }
};

// Each is cleared after the next firing of its phase.
struct ViewAction {
    // Each slot holds one callback: setting a second before the phase fires replaces the first.
    std::function<void(ViewEventData)> OnOpen, OnOpened, OnClose, OnClosed;
};

struct ViewSortingConfig {
    // While this is false, ApplyViewSortingBeforeOpen returns at once and the layer id has no
    // effect.
    bool useViewSorting = false;
    std::int32_t viewSortingLayerId = 0;
    bool UseViewSorting() const { return useViewSorting; }
    int ViewSortingLayerId() const { return viewSortingLayerId; }
    void Fields(platform::FieldVisitor& v) {
        v("useViewSorting", useViewSorting);
        v("viewSortingLayerId", viewSortingLayerId);
    }
};

}  // namespace Morvane::ViewAnimSystem

// The names stand in the order of the enum values, from 0 without gaps: position 2 is "Start" here
// and "Close" in the table below.
template <>
struct platform::EnumNames<Morvane::ViewAnimSystem::Core::FirstAction::WhenType> {
    static constexpr std::array<const char*, 3> names{"Awake", "OnFirstEnable", "Start"};
};
template <>
struct platform::EnumNames<Morvane::ViewAnimSystem::Core::FirstAction::ActionType> {
    static constexpr std::array<const char*, 4> names{"Open", "OpenInstant", "Close", "CloseInstant"};
};
