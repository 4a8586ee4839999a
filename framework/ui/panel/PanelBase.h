#pragma once
// The panel state machine shared by windows and views.
//
// One implementation of the states Null, Opening, Opened, Closing and Closed,
// of open and close requests (delayed, timed, snapping, silent), of the order
// in which poses, activation and events happen, and of the first action. The
// two families differ only in what PanelPolicy says and in the hooks below:
// where the pose and the animation come from (a window's strategy component,
// a view's own subclass), what firing a phase adds (a view's wait tokens) and
// how the sorting step is reached.
//
// Main thread only. Delayed requests come back through MorvaneRx; a request
// whose panel was destroyed meanwhile is dropped and never touches it.

#include <exception>
#include <functional>
#include <string>

#include "framework/ui/panel/PanelTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Morvane::PanelSystem {

// What sets the families apart in the state machine itself.
struct PanelPolicy {
    // Window: only a delay above 0 delays. View: any delay other than 0 goes
    // through the dispatcher, which runs one of 0 or less at once.
    bool delayOnlyWhenPositive = true;
    // Window: every enabling starts a one-frame routine that runs a Start first
    // action. View: the Start callback runs it, once in the panel's life.
    bool startActionByRoutine = true;
    // Window: a first action of an unknown type logs
    // "Not code for FirstAction.ActionType: "; a view stays silent.
    bool logUnknownFirstAction = true;
};

// One request that got past the delay step.
struct PanelRequest {
    float duration = 0;
    bool fireEvent = true;
    ParametersPtr parameters;
};

class PanelBase : public platform::Behaviour {
public:
    PanelState state() const { return m_state; }
    // The state before the latest change.
    PanelState previousState() const { return m_previous; }
    bool IsOpening() const { return m_state == PanelState::Opening; }
    bool IsOpened() const { return m_state == PanelState::Opened; }
    bool IsClosing() const { return m_state == PanelState::Closing; }
    bool IsClosed() const { return m_state == PanelState::Closed; }

    // Fires one phase: the serialized event, then the one-shot callback, then
    // `afterOnce` (a view's wait token), and last clears the one-shot callback,
    // also when it set itself again while it ran.
    template <class Data>
    void FirePanelEvent(platform::Event<Data>& event, std::function<void(Data)>& once, const Data& data,
                        const std::function<void()>& afterOnce = {});

protected:
    explicit PanelBase(const PanelPolicy& policy) : m_policy(policy) {}

    // --- what each family supplies ---
    virtual FirstActionSettings firstActionSettings() const = 0;
    virtual float defaultOpenDuration() const = 0;
    virtual float defaultCloseDuration() const = 0;
    virtual bool panelIgnoresTimeScale() const = 0;
    virtual bool panelDisablesWhenClosed() const = 0;
    // The scene object that opens and closes (an avatar's is its source's).
    virtual platform::SceneObject* panelObject() = 0;
    // The family's virtual entries, with an option built from these values.
    virtual void RequestOpen(float duration, float delay, bool fireEvent) = 0;
    virtual void RequestClose(float duration, float delay, bool fireEvent) = 0;
    virtual void ApplySortingBeforeOpen() {}
    virtual void PutOpenPose(const ParametersPtr& parameters) = 0;
    virtual void PutClosedPose(const ParametersPtr& parameters) = 0;
    // Animates and calls `onFinished` once at the end; a newer animation or
    // pose replaces it and its `onFinished` never comes.
    virtual void AnimateOpen(float duration, const ParametersPtr& parameters,
                             std::function<void()> onFinished) = 0;
    virtual void AnimateClose(float duration, const ParametersPtr& parameters,
                              std::function<void()> onFinished) = 0;
    virtual void FirePhase(PanelPhase phase, const ParametersPtr& parameters) = 0;

    // --- the state machine ---
    // True when the request is delayed: `reenter` then runs after the delay,
    // unless the panel was destroyed meanwhile.
    bool DeferIfDelayed(float delay, std::function<void(PanelBase&)> reenter);
    void OpenNow(const PanelRequest& request);
    void CloseNow(const PanelRequest& request);
    // Sets previous and current state as given (avatars and masks follow another panel).
    void SetStates(PanelState previous, PanelState current) {
        m_previous = previous;
        m_state = current;
    }
    void ChangeState(PanelState next) { SetStates(m_state, next); }

    // --- first action, called from the family's callbacks ---
    void FirstActionAtAwake();
    void FirstActionAtEnable();
    void FirstActionAtStart();
    void ExecuteFirstAction();

private:
    void FinishOpen(const PanelRequest& request);
    void FinishClose(const PanelRequest& request, platform::Ref<platform::SceneObject> object);
    platform::Routine FirstActionNextFrame();

    const PanelPolicy& m_policy;
    PanelState m_state = PanelState::Null;
    PanelState m_previous = PanelState::Null;
};

template <class Data>
void PanelBase::FirePanelEvent(platform::Event<Data>& event, std::function<void(Data)>& once,
                               const Data& data, const std::function<void()>& afterOnce) {
    try {
        event.Invoke(data);
    } catch (...) {
        platform::LogCurrentException(this);
    }
    if (once) {
        // A copy runs, so a callback may assign the slot while it runs.
        std::function<void(Data)> callback = once;
        try {
            callback(data);
        } catch (...) {
            platform::LogCurrentException(this);
        }
    }
    if (afterOnce) afterOnce();
    once = nullptr;
}

}  // namespace Morvane::PanelSystem
