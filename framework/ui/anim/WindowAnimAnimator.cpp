/*
 * Opens and closes a window by handing its settings, timing and callback to the scrubber. Each
 * operation also records the window and parameters, because OnDisable receives neither and needs
 * them to finish a change that was cut short.
 */
#include "framework/ui/anim/WindowAnimAnimator.h"

#include "framework/ui/window/Window.h"

namespace Morvane::WindowSystem {

PanelSystem::ScrubSettings WindowAnimAnimator::Settings() const {
    // The order must match the fields of ScrubSettings; swapping the two state names would still
    // compile. Built anew for each operation, so edited fields count from the next one.
    return {animator.Lock(), stateNameOpen, mirrorOpenToClose, stateNameClose};
}

void WindowAnimAnimator::Awake() {
    // With any other speed the animator would move the state on by itself between the scrub's
    // steps.
    if (platform::Animator* a = animator.Lock()) a->speed = 0;
}

void WindowAnimAnimator::OnDisable() {
    // The scrub stops with this component: an open cut short snaps to its end
    // and finishes, so the window never stays Opening.
    if (m_scrubber.openPending()) {
        // Taken before the pose is put, so the pending open is already cleared when the callback
        // runs and may start another change.
        std::function<void()> onFinished = m_scrubber.TakePendingOpen();
        // If the window is gone only the pose is skipped; the callback still runs.
        if (Window* window = currentWindow.Lock()) OpenImmediate(*window, currentParameters);
        if (onFinished) onFinished();
        return;
    }
    if (!m_scrubber.closePending()) return;
    ParametersPtr parameters;
    // The parameters come back from the scrubber, which kept those given to the interrupted close.
    std::function<void()> onFinished = m_scrubber.TakePendingClose(parameters);
    if (Window* window = currentWindow.Lock()) CloseImmediate(*window, parameters);
    if (onFinished) onFinished();
}

void WindowAnimAnimator::Open(Window& window, float duration, bool ignoreTimeScale,
                              const ParametersPtr& parameters, std::function<void()> onFinished) {
    currentWindow = &window;
    currentParameters = parameters;
    m_scrubber.Open(*this, Settings(), duration, ignoreTimeScale, std::move(onFinished));
}

void WindowAnimAnimator::OpenImmediate(Window& window, const ParametersPtr& parameters) {
    currentWindow = &window;
    currentParameters = parameters;
    m_scrubber.OpenInstant(*this, Settings());
}

void WindowAnimAnimator::Close(Window& window, float duration, bool ignoreTimeScale,
                               const ParametersPtr& parameters, std::function<void()> onFinished) {
    currentWindow = &window;
    currentParameters = parameters;
    m_scrubber.Close(*this, Settings(), duration, ignoreTimeScale, parameters, std::move(onFinished));
}

void WindowAnimAnimator::CloseImmediate(Window& window, const ParametersPtr& parameters) {
    currentWindow = &window;
    currentParameters = parameters;
    m_scrubber.CloseInstant(*this, Settings());
}

}  // namespace Morvane::WindowSystem
