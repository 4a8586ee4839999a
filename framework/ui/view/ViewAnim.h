#pragma once
// A view: the second family of panels. It runs the same state machine as a
// window (PanelBase) and animates itself: subclasses supply the four
// animation operations. It also hands out one wait token per phase, so code
// can wait for the view to start or finish opening or closing.
//
// Tokens: a token is finished only when its phase fires (a change with
// events); a silent change, or a phase skipped because a newer request
// replaced the animation, leaves it pending.
//
// Main thread only. A delayed request whose view was destroyed is dropped.

#include <any>
#include <memory>
#include <string>

#include "framework/ui/panel/PanelBase.h"
#include "framework/ui/sorting/PanelSorting.h"
#include "framework/ui/view/ViewTypes.h"
#include "reactive/WaitToken.h"

namespace Morvane::ViewAnimSystem {

class ViewAnim : public PanelSystem::PanelBase {
public:
    using Token = std::shared_ptr<RxSystem::WaitToken<>>;

    ViewAnim();

    // --- settings (engine data) ---
    float m_openDuration = 0.5f;
    float m_closeDuration = 0.5f;
    bool m_disableWhenClosed = true;
    bool m_ignoreTimeScale = true;
    ViewSortingConfig sortingConfig;
    Core::FirstAction m_firstAction;
    ViewEvent m_viewEvent;
    // --- run time ---
    ViewAction m_viewActionOnce;
    PanelSystem::PanelCanvasCache canvasCache;

    float OpenDuration() const { return m_openDuration; }
    float CloseDuration() const { return m_closeDuration; }
    bool ignoreTimeScale() const { return m_ignoreTimeScale; }
    ViewEvent& GetViewEvent() { return m_viewEvent; }
    ViewAction& ViewActionOnce() { return m_viewActionOnce; }
    ViewStatus GetViewStatus() const { return state(); }

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override {}
    void Start() override;

    // The four animation operations (see PanelBase: a newer one replaces the
    // running one, whose onFinished never comes). Read m_ignoreTimeScale.
    virtual void ExecuteOpen(float duration, const ParametersPtr& parameters,
                             std::function<void()> onFinished) = 0;
    virtual void ExecuteOpenInstant(const ParametersPtr& parameters) = 0;
    virtual void ExecuteClose(float duration, const ParametersPtr& parameters,
                              std::function<void()> onFinished) = 0;
    virtual void ExecuteCloseInstant(const ParametersPtr& parameters) = 0;

    virtual platform::SceneObject* GetViewObject();
    virtual void OpenWithOption(OpenOption option);
    virtual void CloseWithOption(CloseOption option);

    OpenOption GetDefaultOpenOption() const { return OpenOption(m_openDuration, 0, true); }
    CloseOption GetDefaultCloseOption() const { return CloseOption(m_closeDuration, 0, true); }
    void Reverse();

    // Fire one phase: serialized event, one-shot callback, pending token.
    void OnOpen(const ViewEventData& data);
    void OnOpened(const ViewEventData& data);
    void OnClose(const ViewEventData& data);
    void OnClosed(const ViewEventData& data);

    // Already finished when the status matches; otherwise the phase's pending token.
    Token WaitOpen();
    Token WaitOpened();
    Token WaitClose();
    Token WaitClosed();

    void ApplyViewSortingBeforeOpen();
    static PanelSystem::PanelSorting& Sorting();

    // --- the thin wrappers ---
    void Open() { OpenWithOption(GetDefaultOpenOption()); }
    void Close() { CloseWithOption(GetDefaultCloseOption()); }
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
    void OpenSilent() { Open(m_openDuration, 0, false); }
    void CloseSilent() { Close(m_closeDuration, 0, false); }
    void OpenInstant() { Open(0, 0, true); }
    void CloseInstant() { Close(0, 0, true); }
    void OpenInstantSilent() { Open(0, 0, false); }
    void CloseInstantSilent() { Close(0, 0, false); }
    void OpenDelay(float delay) { Open(m_openDuration, delay, true); }
    void CloseDelay(float delay) { Close(m_closeDuration, delay, true); }
    void OpenDelaySilent(float delay) { Open(m_openDuration, delay, false); }
    void CloseDelaySilent(float delay) { Close(m_closeDuration, delay, false); }
    void OpenInstantDelay(float delay) { Open(0, delay, true); }
    void CloseInstantDelay(float delay) { Close(0, delay, true); }
    void OpenInstantDelaySilent(float delay) { Open(0, delay, false); }
    void CloseInstantDelaySilent(float delay) { Close(0, delay, false); }
    void OpenInDuration(float duration) { Open(duration, 0, true); }
    void CloseInDuration(float duration) { Close(duration, 0, true); }
    void OpenInDurationSilent(float duration) { Open(duration, 0, false); }
    void CloseInDurationSilent(float duration) { Close(duration, 0, false); }

protected:
    // Sets the status without any other effect (subclasses that pose themselves, masks).
    void SetViewStatus(ViewStatus status) { ChangeState(status); }

    PanelSystem::FirstActionSettings firstActionSettings() const override;
    float defaultOpenDuration() const override { return m_openDuration; }
    float defaultCloseDuration() const override { return m_closeDuration; }
    bool panelIgnoresTimeScale() const override { return m_ignoreTimeScale; }
    bool panelDisablesWhenClosed() const override { return m_disableWhenClosed; }
    platform::SceneObject* panelObject() override { return GetViewObject(); }
    void RequestOpen(float duration, float delay, bool fireEvent) override {
        Open(duration, delay, fireEvent);
    }
    void RequestClose(float duration, float delay, bool fireEvent) override {
        Close(duration, delay, fireEvent);
    }
    void ApplySortingBeforeOpen() override { ApplyViewSortingBeforeOpen(); }
    void PutOpenPose(const ParametersPtr& parameters) override { ExecuteOpenInstant(parameters); }
    void PutClosedPose(const ParametersPtr& parameters) override { ExecuteCloseInstant(parameters); }
    void AnimateOpen(float duration, const ParametersPtr& parameters,
                     std::function<void()> onFinished) override {
        ExecuteOpen(duration, parameters, std::move(onFinished));
    }
    void AnimateClose(float duration, const ParametersPtr& parameters,
                      std::function<void()> onFinished) override {
        ExecuteClose(duration, parameters, std::move(onFinished));
    }
    void FirePhase(PanelSystem::PanelPhase phase, const ParametersPtr& parameters) override;

private:
    Token PendingToken(Token& slot);
    void Fire(ViewSerializedEvent& event, std::function<void(ViewEventData)>& once, Token& token,
              const ViewEventData& data);

    Token m_twViewOpen, m_twViewOpened, m_twViewClose, m_twViewClosed;
};

}  // namespace Morvane::ViewAnimSystem
