#include "framework/ui/anim/ViewAnimator.h"

namespace Morvane::ViewAnimSystem {

PanelSystem::ScrubSettings ViewAnimator::Settings() const {
    return {m_config.m_animator.Lock(), m_config.m_stateNameOpen, m_config.m_mirrorOpenToClose,
            m_config.m_stateNameClose};
}

void ViewAnimator::Awake() {
    // The animator never advances by itself: only the scrub chooses its time.
    if (platform::Animator* animator = m_config.m_animator.Lock()) animator->speed = 0;
    ViewAnim::Awake();
}

void ViewAnimator::OnDisable() {
    ViewAnim::OnDisable();
    // The scrub stops with this component: an open cut short (a parent closed)
    // snaps to its end and finishes, so the view never stays Opening.
    if (m_scrubber.openPending()) {
        std::function<void()> onFinished = m_scrubber.TakePendingOpen();
        ExecuteOpenInstant(nullptr);
        if (onFinished) onFinished();
        return;
    }
    if (!m_scrubber.closePending()) return;
    ParametersPtr parameters;
    std::function<void()> onFinished = m_scrubber.TakePendingClose(parameters);
    ExecuteCloseInstant(parameters);
    if (onFinished) onFinished();
}

void ViewAnimator::ExecuteOpen(float duration, const ParametersPtr&, std::function<void()> onFinished) {
    m_scrubber.Open(*this, Settings(), duration, m_ignoreTimeScale, std::move(onFinished));
}

void ViewAnimator::ExecuteOpenInstant(const ParametersPtr&) {
    m_scrubber.OpenInstant(*this, Settings());
}

void ViewAnimator::ExecuteClose(float duration, const ParametersPtr& parameters,
                                std::function<void()> onFinished) {
    m_scrubber.Close(*this, Settings(), duration, m_ignoreTimeScale, parameters, std::move(onFinished));
}

void ViewAnimator::ExecuteCloseInstant(const ParametersPtr&) {
    m_scrubber.CloseInstant(*this, Settings());
}

}  // namespace Morvane::ViewAnimSystem
