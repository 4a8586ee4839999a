#pragma once
// A window: a panel of the user interface that opens and closes, animated by
// an optional strategy component (WindowAnim), sorted on top of its layer
// before it opens, reporting each phase through events and one-shot
// callbacks, and acting by itself when it first comes to life. The state
// machine is the one shared with views (PanelBase).
//
// Main thread only. Delayed requests are judged again when they run; one
// whose window was destroyed meanwhile is dropped.

#include <any>
#include <string>

#include "framework/ui/panel/PanelBase.h"
#include "framework/ui/sorting/PanelSorting.h"
#include "framework/ui/window/WindowTypes.h"

namespace Morvane::WindowSystem {

class WindowAnim;

class Window : public PanelSystem::PanelBase {
public:
    Window();

    // --- settings (engine data) ---
    float openDuration = 0.35f;
    float closeDuration = 0.35f;
    bool ignoreTimeScale = true;
    bool disableWhenClosed = true;
    platform::Ref<WindowAnim> windowAnim;
    WindowSortingConfig sortingConfig;
    FirstAction firstAction;
    WindowEvents windowEvents;
    // --- run time ---
    WindowEventsOnce windowEventsOnce;
    PanelSystem::PanelCanvasCache canvasCache;

    float OpenDuration() const { return openDuration; }
    void set_OpenDuration(float seconds) { openDuration = seconds; }
    float CloseDuration() const { return closeDuration; }
    void set_CloseDuration(float seconds) { closeDuration = seconds; }
    bool IgnoreTimeScale() const { return ignoreTimeScale; }
    void set_IgnoreTimeScale(bool value) { ignoreTimeScale = value; }
    bool DisableWhenClosed() const { return disableWhenClosed; }
    WindowState windowState() const { return state(); }
    WindowState preWindowState() const { return previousState(); }

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override {}
    void Start() override {}

    // The scene object that opens and closes.
    virtual platform::SceneObject* GetWindowObject();
    // The two entries every open and close ends in.
    virtual void OpenWithOption(OpenOption option);
    virtual void CloseWithOption(CloseOption option);

    OpenOption CreateDefaultOpenOption() const { return OpenOption(openDuration, 0, true); }
    CloseOption CreateDefaultCloseOption() const { return CloseOption(closeDuration, 0, true); }
    // Opens from Null, Closing or Closed; closes from Opening or Opened.
    void Reverse();

    void FireEvent_OnOpen(const WindowEventData& data);
    void FireEvent_OnOpened(const WindowEventData& data);
    void FireEvent_OnClose(const WindowEventData& data);
    void FireEvent_OnClosed(const WindowEventData& data);
    // The FireEvent_ call of the phase.
    void FireEventOfPhase(PanelSystem::PanelPhase phase, const WindowEventData& data);

    // Brings the window's canvas to the front of its sorting layer.
    void ApplyWindowSortingBeforeOpen();
    // The windows' sorting allocator and its registries (process-wide).
    static PanelSystem::PanelSorting& Sorting();

    // --- the thin wrappers: one option each ---
    void Open() { OpenWithOption(CreateDefaultOpenOption()); }
    void Close() { CloseWithOption(CreateDefaultCloseOption()); }
    void Open(float duration, float delay, bool fireEvent) {
        OpenWithOption(OpenOption(duration, delay, fireEvent));
    }
    void Close(float duration, float delay, bool fireEvent) {
        CloseWithOption(CloseOption(duration, delay, fireEvent));
    }
    void OpenWithParameter(const std::string& key, std::any value);
    void CloseWithParameter(const std::string& key, std::any value);
    void OpenWithParameters(ParametersPtr parameters);
    void CloseWithParameters(ParametersPtr parameters);
    void OpenSilent() { Open(openDuration, 0, false); }
    void CloseSilent() { Close(closeDuration, 0, false); }
    void OpenImmediate() { Open(0, 0, true); }
    void CloseImmediate() { Close(0, 0, true); }
    void OpenImmediateSilent() { Open(0, 0, false); }
    void CloseImmediateSilent() { Close(0, 0, false); }
    void OpenDelay(float delay) { Open(openDuration, delay, true); }
    void CloseDelay(float delay) { Close(closeDuration, delay, true); }
    void OpenDelaySilent(float delay) { Open(openDuration, delay, false); }
    void CloseDelaySilent(float delay) { Close(closeDuration, delay, false); }
    void OpenImmediateDelay(float delay) { Open(0, delay, true); }
    void CloseImmediateDelay(float delay) { Close(0, delay, true); }
    void OpenImmediateDelaySilent(float delay) { Open(0, delay, false); }
    void CloseImmediateDelaySilent(float delay) { Close(0, delay, false); }
    void OpenInDuration(float duration) { Open(duration, 0, true); }
    void CloseInDuration(float duration) { Close(duration, 0, true); }
    void OpenInDurationSilent(float duration) { Open(duration, 0, false); }
    void CloseInDurationSilent(float duration) { Close(duration, 0, false); }

protected:
    PanelSystem::FirstActionSettings firstActionSettings() const override;
    float defaultOpenDuration() const override { return openDuration; }
    float defaultCloseDuration() const override { return closeDuration; }
    bool panelIgnoresTimeScale() const override { return ignoreTimeScale; }
    bool panelDisablesWhenClosed() const override { return disableWhenClosed; }
    platform::SceneObject* panelObject() override { return GetWindowObject(); }
    void RequestOpen(float duration, float delay, bool fireEvent) override {
        Open(duration, delay, fireEvent);
    }
    void RequestClose(float duration, float delay, bool fireEvent) override {
        Close(duration, delay, fireEvent);
    }
    void ApplySortingBeforeOpen() override { ApplyWindowSortingBeforeOpen(); }
    void PutOpenPose(const ParametersPtr& parameters) override;
    void PutClosedPose(const ParametersPtr& parameters) override;
    void AnimateOpen(float duration, const ParametersPtr& parameters,
                     std::function<void()> onFinished) override;
    void AnimateClose(float duration, const ParametersPtr& parameters,
                      std::function<void()> onFinished) override;
    void FirePhase(PanelSystem::PanelPhase phase, const ParametersPtr& parameters) override;
};

}  // namespace Morvane::WindowSystem
