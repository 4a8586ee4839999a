/*
 * Fills in the window side of the shared panel state machine. Requests funnel into OpenWithOption
 * and CloseWithOption, which either postpone a delayed request or hand it to the base class
 * through OpenNow and CloseNow. The base class reaches back through the protected overrides for
 * settings, sorting, poses, animation and phase events. Since the two request methods are virtual,
 * a subclass can redirect requests by overriding just those.
 */
#include "framework/ui/window/Window.h"

#include "framework/ui/window/WindowAnim.h"
#include "framework/ui/window/WindowSortingDatabase.h"

namespace Morvane::WindowSystem {

namespace {

// Windows: only a positive delay delays, a one-frame routine takes a Start
// first action after each enabling, and an unknown first action is logged.
const PanelSystem::PanelPolicy kWindowPolicy{true, true, true};

// Builds a new dictionary per call, so two requests made with a single pair never share
// parameters.
ParametersPtr OnePair(const std::string& key, std::any value) {
    auto parameters = std::make_shared<Parameters>();
    (*parameters)[key] = std::move(value);
    return parameters;
}

}  // namespace

Window::Window() : PanelBase(kWindowPolicy) {}

// The strings are the keys of the stored settings and must stay in step with saved data.
// windowEventsOnce and canvasCache are left out because they exist only at run time.
void Window::Fields(platform::FieldVisitor& v) {
    v("openDuration", openDuration);
    v("closeDuration", closeDuration);
    v("ignoreTimeScale", ignoreTimeScale);
    v("disableWhenClosed", disableWhenClosed);
    v("windowAnim", windowAnim);
    v("sortingConfig", sortingConfig);
    v("firstAction", firstAction);
    v("windowEvents", windowEvents);
}

void Window::Awake() {
    FirstActionAtAwake();
}

// Also serves a first action set to Start, which the policy above takes by a routine after
// enabling; that is why Start has an empty body. An override must still call this.
void Window::OnEnable() {
    FirstActionAtEnable();
}

platform::SceneObject* Window::GetWindowObject() {
    return gameObject();
}

void Window::OpenWithOption(OpenOption option) {
    // A delay of 0.5 stores a copy of the request; when it runs, the copy carries delay 0 and so
    // falls through to OpenNow instead of being postponed again. The replay goes through the
    // virtual method, so an override sees it too.
    if (DeferIfDelayed(option.delay, [option](PanelBase& self) {
            OpenOption again = option.Clone();
            again.delay = 0;
            static_cast<Window&>(self).OpenWithOption(again);
        }))
        return;
    // The delay is spent by now, so only duration, event flag and parameters go on.
    OpenNow({option.duration, option.fireEvent, option.parameters});
}

void Window::CloseWithOption(CloseOption option) {
    if (DeferIfDelayed(option.delay, [option](PanelBase& self) {
            CloseOption again = option.Clone();
            again.delay = 0;
            static_cast<Window&>(self).CloseWithOption(again);
        }))
        return;
    CloseNow({option.duration, option.fireEvent, option.parameters});
}

// Decides by direction, not by completion: a window still Opening is closed, and one still Closing
// is opened again.
void Window::Reverse() {
    switch (windowState()) {
        case WindowState::Null:
        case WindowState::Closing:
        case WindowState::Closed:
            OpenWithOption(CreateDefaultOpenOption());
            return;
        case WindowState::Opening:
        case WindowState::Opened:
            CloseWithOption(CreateDefaultCloseOption());
            return;
    }
    // Reached only by a state value outside the five cases, since each of them returns.
    platform::Log::Error("Not code for windowState: " + PanelSystem::StateName(windowState()), this);
}

void Window::OpenWithParameter(const std::string& key, std::any value) {
    OpenOption option = CreateDefaultOpenOption();
    option.parameters = OnePair(key, std::move(value));
    OpenWithOption(option);
}
void Window::CloseWithParameter(const std::string& key, std::any value) {
    CloseOption option = CreateDefaultCloseOption();
    option.parameters = OnePair(key, std::move(value));
    CloseWithOption(option);
}
// Hands on the caller's dictionary itself, not a copy, unlike OpenWithParameter, which makes its
// own.
void Window::OpenWithParameters(ParametersPtr parameters) {
    OpenOption option = CreateDefaultOpenOption();
    option.parameters = std::move(parameters);
    OpenWithOption(option);
}
void Window::CloseWithParameters(ParametersPtr parameters) {
    CloseOption option = CreateDefaultCloseOption();
    option.parameters = std::move(parameters);
    CloseWithOption(option);
}

// Each FireEvent_ method pairs the lasting event with the one-shot slot of the same phase; mixing
// them up would clear the wrong callback.
void Window::FireEvent_OnOpen(const WindowEventData& data) {
    FirePanelEvent(windowEvents.onOpen, windowEventsOnce.OnOpen, data);
}
void Window::FireEvent_OnOpened(const WindowEventData& data) {
    FirePanelEvent(windowEvents.onOpened, windowEventsOnce.OnOpened, data);
}
void Window::FireEvent_OnClose(const WindowEventData& data) {
    FirePanelEvent(windowEvents.onClose, windowEventsOnce.OnClose, data);
}
void Window::FireEvent_OnClosed(const WindowEventData& data) {
    FirePanelEvent(windowEvents.onClosed, windowEventsOnce.OnClosed, data);
}

void Window::FireEventOfPhase(PanelSystem::PanelPhase phase, const WindowEventData& data) {
    switch (phase) {
        case PanelSystem::PanelPhase::Open:
            FireEvent_OnOpen(data);
            break;
        case PanelSystem::PanelPhase::Opened:
            FireEvent_OnOpened(data);
            break;
        case PanelSystem::PanelPhase::Close:
            FireEvent_OnClose(data);
            break;
        case PanelSystem::PanelPhase::Closed:
            FireEvent_OnClosed(data);
            break;
    }
}

// Names this window as the sender. WindowAvatar bypasses this step and calls FireEventOfPhase with
// its source's data.
void Window::FirePhase(PanelSystem::PanelPhase phase, const ParametersPtr& parameters) {
    FireEventOfPhase(phase, WindowEventData(this, parameters));
}

PanelSystem::FirstActionSettings Window::firstActionSettings() const {
    // Converts by number, so the enumerators of FirstAction must keep the same values as their
    // PanelSystem counterparts: Start, stored as 2, becomes the FirstWhen whose value is 2.
    return {static_cast<PanelSystem::FirstWhen>(firstAction.when),
            static_cast<PanelSystem::FirstActionKind>(firstAction.actionType), firstAction.fireEvent,
            firstAction.delay};
}

PanelSystem::PanelSorting& Window::Sorting() {
    // The table is passed as a function rather than a pointer, so building the allocator does not
    // load it and a table that has been replaced can be fetched anew.
    static PanelSystem::PanelSorting sorting(
        []() -> PanelSystem::SortingDatabase* { return WindowSortingDatabase::Instance(); });
    return sorting;
}

void Window::ApplyWindowSortingBeforeOpen() {
    if (!sortingConfig.useWindowSorting) return;
    Sorting().ApplyBeforeOpen(true, sortingConfig.windowSortingLayerId, canvasCache, *gameObject());
}

void Window::PutOpenPose(const ParametersPtr& parameters) {
    // Without a live animation component the pose is left as it is.
    if (WindowAnim* anim = windowAnim.Lock()) anim->OpenImmediate(*this, parameters);
}

void Window::PutClosedPose(const ParametersPtr& parameters) {
    if (WindowAnim* anim = windowAnim.Lock()) anim->CloseImmediate(*this, parameters);
}

// With no animation component the callback runs at once, inside this call, and the duration has no
// effect. Leaving it out would keep the base class waiting for a finish nobody reports.
void Window::AnimateOpen(float duration, const ParametersPtr& parameters, std::function<void()> onFinished) {
    if (WindowAnim* anim = windowAnim.Lock())
        anim->Open(*this, duration, ignoreTimeScale, parameters, std::move(onFinished));
    else
        onFinished();
}

void Window::AnimateClose(float duration, const ParametersPtr& parameters, std::function<void()> onFinished) {
    if (WindowAnim* anim = windowAnim.Lock())
        anim->Close(*this, duration, ignoreTimeScale, parameters, std::move(onFinished));
    else
        onFinished();
}

}  // namespace Morvane::WindowSystem
