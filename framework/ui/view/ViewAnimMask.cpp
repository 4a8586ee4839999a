/*
 * Passes open and close requests to another view and copies that view's phases back onto itself.
 * The first request adds four listeners to the masked view's events; from then on Follow sets the
 * status and fires the mask's own events. Changes made before that first request, and silent ones,
 * do not reach the mask.
 */
#include "framework/ui/view/ViewAnimMask.h"

#include <stdexcept>

namespace Morvane::ViewAnimSystem {

platform::SceneObject* ViewAnimMask::GetViewObject() {
    ViewAnim* masked = m_viewAnimToMask.Lock();
    return masked ? masked->GetViewObject() : nullptr;
}

void ViewAnimMask::OpenWithOption(OpenOption option) {
    // Has to come before the request is forwarded, since the masked view can fire its first phase
    // inside that call.
    Initialize();
    // The option goes on whole, delay included, so the waiting is done by the masked view and the
    // mask keeps its old status meanwhile.
    if (ViewAnim* masked = m_viewAnimToMask.Lock()) masked->OpenWithOption(option);
}

void ViewAnimMask::CloseWithOption(CloseOption option) {
    Initialize();
    if (ViewAnim* masked = m_viewAnimToMask.Lock()) masked->CloseWithOption(option);
}

void ViewAnimMask::Initialize() {
    if (initted) return;
    ViewAnim* masked = m_viewAnimToMask.Lock();
    if (!masked) return;
    // Set only once a masked view is found, so a missing one is looked for again at the next
    // request. After that it keeps the listeners from being added twice.
    initted = true;
    // The listeners can outlive the mask, so they hold a Ref and do nothing once it no longer
    // locks.
    const platform::Ref<ViewAnimMask> self(this);
    auto follow = [self](PanelSystem::PanelPhase phase) {
        return [self, phase](ViewEventData data) {
            if (ViewAnimMask* mask = self.Lock()) mask->Follow(data, phase);
        };
    };
    masked->m_viewEvent.m_OnOpen.AddListener(follow(PanelSystem::PanelPhase::Open));
    masked->m_viewEvent.m_OnOpened.AddListener(follow(PanelSystem::PanelPhase::Opened));
    masked->m_viewEvent.m_OnClose.AddListener(follow(PanelSystem::PanelPhase::Close));
    masked->m_viewEvent.m_OnClosed.AddListener(follow(PanelSystem::PanelPhase::Closed));
}

void ViewAnimMask::Follow(const ViewEventData& data, PanelSystem::PanelPhase phase) {
    const ViewEventData mine = ViewEventData::CloneEventData(data, m_viewAnimToMask.Lock());
    switch (phase) {
        case PanelSystem::PanelPhase::Open:
            // The status changes before the events fire, so a listener that reads it or calls
            // WaitOpen already sees the new phase.
            SetViewStatus(ViewStatus::Opening);
            OnOpen(mine);
            break;
        case PanelSystem::PanelPhase::Opened:
            SetViewStatus(ViewStatus::Opened);
            OnOpened(mine);
            break;
        case PanelSystem::PanelPhase::Close:
            SetViewStatus(ViewStatus::Closing);
            OnClose(mine);
            break;
        case PanelSystem::PanelPhase::Closed:
            SetViewStatus(ViewStatus::Closed);
            OnClosed(mine);
            break;
    }
}

void ViewAnimMask::ExecuteOpen(float, const ParametersPtr&, std::function<void()>) {
    throw std::logic_error("ViewAnimMask::ExecuteOpen is not implemented");
}
void ViewAnimMask::ExecuteOpenInstant(const ParametersPtr&) {
    throw std::logic_error("ViewAnimMask::ExecuteOpenInstant is not implemented");
}
void ViewAnimMask::ExecuteClose(float, const ParametersPtr&, std::function<void()>) {
    throw std::logic_error("ViewAnimMask::ExecuteClose is not implemented");
}
void ViewAnimMask::ExecuteCloseInstant(const ParametersPtr&) {
    throw std::logic_error("ViewAnimMask::ExecuteCloseInstant is not implemented");
}

}  // namespace Morvane::ViewAnimSystem
