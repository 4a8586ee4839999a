/*
 * Takes a panel through its states: OpenNow and CloseNow set the transitional state, activate the
 * object, fire the first phase and then animate or snap, and FinishOpen and FinishClose set the
 * end state and fire the second phase. The state changes before each activation and event, so code
 * run by them already reads the new one. The first action enters through RequestOpen or
 * RequestClose and is dropped once the panel has left Null. Work that ends later holds the panel
 * weakly.
 */
#include "framework/ui/panel/PanelBase.h"

#include "platform/core/Routine.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::PanelSystem {

std::string StateName(PanelState state) {
    switch (state) {
        case PanelState::Null:
            return "Null";
        case PanelState::Opening:
            return "Opening";
        case PanelState::Opened:
            return "Opened";
        case PanelState::Closing:
            return "Closing";
        case PanelState::Closed:
            return "Closed";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

// A false result means that nothing was scheduled and the caller must go on itself. A delay of -1
// gives false under the positive-only policy and true under the other.
bool PanelBase::DeferIfDelayed(float delay, std::function<void(PanelBase&)> reenter) {
    const bool delayed = m_policy.delayOnlyWhenPositive ? delay > 0 : delay != 0;
    if (!delayed) return false;
    // Held weakly: a panel destroyed before the delay ends is left alone.
    platform::Ref<PanelBase> self(this);
    RxSystem::MorvaneRx::RunActionDelay(
        [self, reenter = std::move(reenter)] {
            if (PanelBase* panel = self.Lock()) reenter(*panel);
        },
        delay, panelIgnoresTimeScale());
    return true;
}

void PanelBase::OpenNow(const PanelRequest& request) {
    // Every open brings the panel to the front, also one ignored below.
    ApplySortingBeforeOpen();
    // A panel still in Null has not been posed by a request yet, so the closed pose gives the
    // opening a defined start.
    if (m_state == PanelState::Null) PutClosedPose(request.parameters);
    // An open during Closing passes this check and turns the panel round; the animation that
    // replaces the running one also drops its pending FinishClose.
    if (m_state == PanelState::Opening || m_state == PanelState::Opened) return;
    platform::SceneObject* object = panelObject();
    // The state leaves Null before the activation, so the enabling callback
    // that the activation runs does not take the first action.
    ChangeState(PanelState::Opening);
    if (object) object->SetActive(true);
    if (request.fireEvent) FirePhase(PanelPhase::Open, request.parameters);
    // Under an inactive parent the object stays inactive in the tree even after SetActive(true).
    // The panel then snaps to its pose, so it does not wait in Opening for an animation.
    if (request.duration > 0 && object && object->activeInTree()) {
        platform::Ref<PanelBase> self(this);
        // The callback holds its own copy of the request, which keeps the shared parameters alive
        // until FinishOpen has used them.
        AnimateOpen(request.duration, request.parameters, [self, request] {
            if (PanelBase* panel = self.Lock()) panel->FinishOpen(request);
        });
    } else {
        PutOpenPose(request.parameters);
        FinishOpen(request);
    }
}

void PanelBase::CloseNow(const PanelRequest& request) {
    // A panel never opened closes from its open pose.
    if (m_state == PanelState::Null) PutOpenPose(request.parameters);
    if (m_state == PanelState::Closing || m_state == PanelState::Closed) return;
    platform::SceneObject* object = panelObject();
    ChangeState(PanelState::Closing);
    // Closing activates the object too, so a panel closed straight from Null can still animate;
    // FinishClose may switch it off again.
    if (object) object->SetActive(true);
    if (request.fireEvent) FirePhase(PanelPhase::Close, request.parameters);
    // The object is fixed here, so FinishClose deactivates the one this close began with, whatever
    // panelObject() returns by then.
    platform::Ref<platform::SceneObject> objectRef(object);
    if (request.duration > 0 && object && object->activeInTree()) {
        platform::Ref<PanelBase> self(this);
        AnimateClose(request.duration, request.parameters, [self, request, objectRef] {
            if (PanelBase* panel = self.Lock()) panel->FinishClose(request, objectRef);
        });
    } else {
        PutClosedPose(request.parameters);
        FinishClose(request, objectRef);
    }
}

void PanelBase::FinishOpen(const PanelRequest& request) {
    ChangeState(PanelState::Opened);
    if (request.fireEvent) FirePhase(PanelPhase::Opened, request.parameters);
}

void PanelBase::FinishClose(const PanelRequest& request, platform::Ref<platform::SceneObject> object) {
    ChangeState(PanelState::Closed);
    if (panelDisablesWhenClosed())
        if (platform::SceneObject* o = object.Lock()) o->SetActive(false);
    // Comes after the deactivation, so handlers of Closed find the object already switched off if
    // the panel disables itself when closed.
    if (request.fireEvent) FirePhase(PanelPhase::Closed, request.parameters);
}

void PanelBase::FirstActionAtAwake() {
    if (firstActionSettings().when == FirstWhen::Awake) ExecuteFirstAction();
}

void PanelBase::FirstActionAtEnable() {
    // This runs at every enabling, not just the first; the Null check in ExecuteFirstAction is
    // what stops a repeat after the state has changed.
    if (firstActionSettings().when == FirstWhen::FirstEnable) ExecuteFirstAction();
    if (m_policy.startActionByRoutine) StartRoutine(FirstActionNextFrame());
}

void PanelBase::FirstActionAtStart() {
    if (!m_policy.startActionByRoutine && firstActionSettings().when == FirstWhen::Start)
        ExecuteFirstAction();
}

platform::Routine PanelBase::FirstActionNextFrame() {
    // The frame's wait lets the code that enabled the panel open or close it first; the state has
    // then left Null and the first action is dropped.
    co_yield nullptr;
    // Only a Start action is taken here: an Awake or FirstEnable action with a
    // delay leaves the panel in Null meanwhile and must not run a second time.
    if (firstActionSettings().when == FirstWhen::Start) ExecuteFirstAction();
}

void PanelBase::ExecuteFirstAction() {
    if (m_state != PanelState::Null) return;
    const FirstActionSettings s = firstActionSettings();
    switch (s.actionType) {
        case FirstActionKind::Open:
            RequestOpen(defaultOpenDuration(), s.delay, s.fireEvent);
            return;
        case FirstActionKind::OpenImmediate:
            // Immediate concerns the duration alone: 0 fails the duration test in OpenNow and
            // snaps, while the delay is still passed on.
            RequestOpen(0, s.delay, s.fireEvent);
            return;
        case FirstActionKind::Close:
            RequestClose(defaultCloseDuration(), s.delay, s.fireEvent);
            return;
        case FirstActionKind::CloseImmediate:
            RequestClose(0, s.delay, s.fireEvent);
            return;
    }
    if (m_policy.logUnknownFirstAction)
        platform::Log::Error(
            "Not code for FirstAction.ActionType: " + std::to_string(static_cast<std::int32_t>(s.actionType)),
            this);
}

}  // namespace Morvane::PanelSystem
