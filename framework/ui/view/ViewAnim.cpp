/*
 * Turns requests to open or close a view into calls on the PanelBase state machine, and turns its
 * phases back into events, callbacks and finished tokens. Requests meet in OpenWithOption and
 * CloseWithOption, which either put themselves off by the delay or go on to OpenNow and CloseNow.
 * On the way back, FirePhase picks the On... method of the phase, and Fire serves that phase's
 * event, one-shot callback and token slot together. The four token slots are the state shared
 * between the Wait... methods and Fire.
 */
#include "framework/ui/view/ViewAnim.h"

#include "framework/ui/view/ViewSortingDatabase.h"

namespace Morvane::ViewAnimSystem {

namespace {

// Views: any delay other than 0 goes through the dispatcher, the Start
// callback takes a Start first action, and an unknown first action is silent.
const PanelSystem::PanelPolicy kViewPolicy{false, false, false};

// Builds a new map on each call, so two requests made with a single value never share their
// parameters.
ParametersPtr OnePair(const std::string& key, std::any value) {
    auto parameters = std::make_shared<Parameters>();
    (*parameters)[key] = std::move(value);
    return parameters;
}

}  // namespace

ViewAnim::ViewAnim() : PanelBase(kViewPolicy) {}

// The strings are the names the settings are visited under, so they have to stay in step with the
// engine data. One-shot callbacks, the canvas cache and the tokens are run-time state and are left
// out.
void ViewAnim::Fields(platform::FieldVisitor& v) {
    v("m_openDuration", m_openDuration);
    v("m_closeDuration", m_closeDuration);
    v("m_disableWhenClosed", m_disableWhenClosed);
    v("m_ignoreTimeScale", m_ignoreTimeScale);
    v("sortingConfig", sortingConfig);
    v("m_firstAction", m_firstAction);
    v("m_viewEvent", m_viewEvent);
}

// Awake, OnEnable and Start each offer the first action its moment; m_when, handed over by
// firstActionSettings, says which one is meant. A subclass that overrides one of them has to call
// this version to keep that moment.
void ViewAnim::Awake() {
    FirstActionAtAwake();
}
void ViewAnim::OnEnable() {
    FirstActionAtEnable();
}
void ViewAnim::Start() {
    FirstActionAtStart();
}

platform::SceneObject* ViewAnim::GetViewObject() {
    return gameObject();
}

void ViewAnim::OpenWithOption(OpenOption option) {
    // The repeated request carries a delay of 0, or it would be put off again each time. A request
    // of duration 0.5 and delay 2 comes back as 0.5 and 0, with the same fireEvent and parameters.
    // The copy is needed because the captured option is const inside the lambda.
    if (DeferIfDelayed(option.delay, [option](PanelBase& self) {
            OpenOption again = option.Clone();
            again.delay = 0;
            static_cast<ViewAnim&>(self).OpenWithOption(again);
        }))
        return;
    OpenNow({option.duration, option.fireEvent, option.parameters});
}

void ViewAnim::CloseWithOption(CloseOption option) {
    if (DeferIfDelayed(option.delay, [option](PanelBase& self) {
            CloseOption again = option.Clone();
            again.delay = 0;
            // Goes through the virtual method again, so a subclass override sees the delayed
            // request twice: once with its delay and once with 0.
            static_cast<ViewAnim&>(self).CloseWithOption(again);
        }))
        return;
    CloseNow({option.duration, option.fireEvent, option.parameters});
}

// Null counts as closed, so the first Reverse opens the view. A running change is turned round:
// Opening leads to Close, Closing to Open. The log is reached only by a status outside these five.
void ViewAnim::Reverse() {
    switch (GetViewStatus()) {
        case ViewStatus::Null:
        case ViewStatus::Closing:
        case ViewStatus::Closed:
            Open();
            return;
        case ViewStatus::Opening:
        case ViewStatus::Opened:
            Close();
            return;
    }
    platform::Log::Error("Chưa code cho loại viewStatus này: " + PanelSystem::StateName(GetViewStatus()),
                         this);
}

void ViewAnim::OpenWithParameter(const std::string& key, std::any value) {
    OpenOption option = GetDefaultOpenOption();
    option.parameters = OnePair(key, std::move(value));
    OpenWithOption(option);
}
void ViewAnim::CloseWithParameter(const std::string& key, std::any value) {
    CloseOption option = GetDefaultCloseOption();
    option.parameters = OnePair(key, std::move(value));
    CloseWithOption(option);
}
void ViewAnim::OpenWithParameters(ParametersPtr parameters) {
    OpenOption option = GetDefaultOpenOption();
    option.parameters = std::move(parameters);
    OpenWithOption(option);
}
void ViewAnim::CloseWithParameters(ParametersPtr parameters) {
    CloseOption option = GetDefaultCloseOption();
    option.parameters = std::move(parameters);
    CloseWithOption(option);
}

// The token comes in by reference because the lambda has to empty the member slot itself, not a
// copy of it.
void ViewAnim::Fire(ViewSerializedEvent& event, std::function<void(ViewEventData)>& once, Token& token,
                    const ViewEventData& data) {
    FirePanelEvent(event, once, data, [&token] {
        // Taken out of its slot first: a request made while its callbacks run
        // (with the status not matching) gets a fresh token.
        Token finished = std::move(token);
        token = nullptr;
        // The local pointer keeps the token alive while its result is set. It is empty when nobody
        // has waited for this phase.
        if (finished) finished->SetResult();
    });
}

void ViewAnim::OnOpen(const ViewEventData& data) {
    Fire(m_viewEvent.m_OnOpen, m_viewActionOnce.OnOpen, m_twViewOpen, data);
}
void ViewAnim::OnOpened(const ViewEventData& data) {
    Fire(m_viewEvent.m_OnOpened, m_viewActionOnce.OnOpened, m_twViewOpened, data);
}
void ViewAnim::OnClose(const ViewEventData& data) {
    Fire(m_viewEvent.m_OnClose, m_viewActionOnce.OnClose, m_twViewClose, data);
}
void ViewAnim::OnClosed(const ViewEventData& data) {
    Fire(m_viewEvent.m_OnClosed, m_viewActionOnce.OnClosed, m_twViewClosed, data);
}

void ViewAnim::FirePhase(PanelSystem::PanelPhase phase, const ParametersPtr& parameters) {
    const ViewEventData data(this, parameters);
    switch (phase) {
        case PanelSystem::PanelPhase::Open:
            OnOpen(data);
            break;
        case PanelSystem::PanelPhase::Opened:
            OnOpened(data);
            break;
        case PanelSystem::PanelPhase::Close:
            OnClose(data);
            break;
        case PanelSystem::PanelPhase::Closed:
            OnClosed(data);
            break;
    }
}

// Creates the token on the first wait. Later callers waiting for the same phase get the same
// token, until Fire empties the slot.
ViewAnim::Token ViewAnim::PendingToken(Token& slot) {
    if (!slot) slot = RxSystem::WaitToken<>::Create();
    return slot;
}

// Opened also counts, since the opening has then already started. A view that is Closing gives a
// pending token, finished by the next Open phase that fires.
ViewAnim::Token ViewAnim::WaitOpen() {
    if (IsOpening() || IsOpened()) return RxSystem::WaitToken<>::CreateHasResulted();
    return PendingToken(m_twViewOpen);
}
// Stricter than WaitOpen: during Opening the token is still pending, because only the end of the
// animation counts.
ViewAnim::Token ViewAnim::WaitOpened() {
    if (IsOpened()) return RxSystem::WaitToken<>::CreateHasResulted();
    return PendingToken(m_twViewOpened);
}
ViewAnim::Token ViewAnim::WaitClose() {
    if (IsClosing() || IsClosed()) return RxSystem::WaitToken<>::CreateHasResulted();
    return PendingToken(m_twViewClose);
}
ViewAnim::Token ViewAnim::WaitClosed() {
    if (IsClosed()) return RxSystem::WaitToken<>::CreateHasResulted();
    return PendingToken(m_twViewClosed);
}

// The casts carry plain numbers across, so both pairs of enums must keep the same numbering: Start
// has to be 2 and CloseInstant 3 on either side.
PanelSystem::FirstActionSettings ViewAnim::firstActionSettings() const {
    return {static_cast<PanelSystem::FirstWhen>(m_firstAction.m_when),
            static_cast<PanelSystem::FirstActionKind>(m_firstAction.m_actionType), m_firstAction.m_fireEvent,
            m_firstAction.m_delay};
}

// One sorting object serves all views. It is given a function instead of a table pointer, so the
// table can be looked up afresh after its engine's cache has gone.
PanelSystem::PanelSorting& ViewAnim::Sorting() {
    static PanelSystem::PanelSorting sorting(
        []() -> PanelSystem::SortingDatabase* { return ViewSortingDatabase::Instance(); });
    return sorting;
}

void ViewAnim::ApplyViewSortingBeforeOpen() {
    if (!sortingConfig.useViewSorting) return;
    Sorting().ApplyBeforeOpen(true, sortingConfig.viewSortingLayerId, canvasCache, *gameObject());
}

}  // namespace Morvane::ViewAnimSystem
