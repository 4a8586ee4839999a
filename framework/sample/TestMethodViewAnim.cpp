/*
 * Drives one view through a full open and close cycle and logs each stage twice over: from the
 * view's own events and from a coroutine that waits on the matching tokens. The listeners are
 * attached before the coroutine starts, so the first open event is logged too.
 */
#include "framework/sample/TestMethodViewAnim.h"

#include "framework/ui/view/ViewManager.h"
#include "platform/core/Log.h"

namespace Morvane::ViewAnimSystem {

void TestMethodViewAnim::Start() {
    ListenToEvents();
    if (runOnStart) RunSequence();
}

void TestMethodViewAnim::RunSequence() {
    // Repeated here because RunSequence is registered as a method and can be called before Start;
    // the flag in ListenToEvents keeps the listeners from being added twice.
    ListenToEvents();
    if (viewAnim.IsAlive()) StartRoutine(Sequence(viewAnim));
}

void TestMethodViewAnim::ListenToEvents() {
    ViewAnim* view = viewAnim.Lock();
    if (!view) return;
    // The flag is set only once a view is found, so a call made while the reference is empty
    // leaves a later call free to subscribe.
    if (!m_listening) {
        m_listening = true;
        auto logger = [](const char* label) {
            // Capturing the bare pointer works because the labels passed in are string literals,
            // which live as long as the program.
            return [label](ViewEventData data) {
                if (data.viewAnim)
                    platform::Log::Info(label + PanelSystem::StateName(data.viewAnim->GetViewStatus()));
            };
        };
        view->m_viewEvent.m_OnOpen.AddListener(logger("ViewAnim 1 open: "));
        view->m_viewEvent.m_OnOpened.AddListener(logger("ViewAnim 1 opened: "));
        view->m_viewEvent.m_OnClose.AddListener(logger("ViewAnim 1 close: "));
        view->m_viewEvent.m_OnClosed.AddListener(logger("ViewAnim 1 closed: "));
    }
}

void TestMethodViewAnim::OpenViewByName(const std::string& viewName) {
    ViewManager::OpenView(viewName);
}

// The reference is passed by value, so the coroutine frame holds its own copy across the waits.
platform::Routine TestMethodViewAnim::Sequence(platform::Ref<ViewAnim> view) {
    ViewAnim* v = view.Lock();
    if (!v) co_return;
    v->Open();
    std::shared_ptr<platform::CustomWait> wait = v->WaitOpen();
    co_yield wait;
    platform::Log::Info("Wait open");
    // The view can be destroyed during a wait, so the pointer is locked again after each one
    // before it is used.
    if (!(v = view.Lock())) co_return;
    wait = v->WaitOpened();
    co_yield wait;
    platform::Log::Info("Wait opened");
    if (!(v = view.Lock())) co_return;
    // The close is scheduled 2 seconds ahead, which leaves time to ask for the close token before
    // it happens.
    v->CloseDelay(2);
    wait = v->WaitClose();
    co_yield wait;
    platform::Log::Info("Wait close");
    if (!(v = view.Lock())) co_return;
    wait = v->WaitClosed();
    co_yield wait;
    platform::Log::Info("Wait closed");
}

}  // namespace Morvane::ViewAnimSystem
