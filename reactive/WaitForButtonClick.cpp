/*
 * Counts a button's clicks in a state shared by the wait and its listener, until the required
 * number is reached or the button is gone.
 */
#include "reactive/WaitForButtonClick.h"

#include "platform/core/Log.h"

namespace Morvane::RxSystem {

WaitForButtonClick::WaitForButtonClick(platform::Button* button, std::int32_t required) {
    m_state->required = required;
    m_state->button = button;
    if (!button || button->IsDestroyed()) {
        platform::Log::Error("Button to wait is null!");
        // The listener id stays 0, so the destructor has nothing to remove.
        return;
    }
    std::weak_ptr<State> weak = m_state;
    m_state->actButtonClick = button->onClick.AddListener([weak] {
        auto state = weak.lock();
        if (!state) return;
        ++state->progress;
        // With required 2, the first click only counts and the second removes the listener. The
        // local state pointer keeps the state valid even if removal destroys this lambda.
        if (state->progress >= state->required) {
            if (platform::Button* b = state->button.Lock()) b->onClick.RemoveListener(state->actButtonClick);
            state->actButtonClick = 0;
        }
    });
}

WaitForButtonClick::~WaitForButtonClick() {
    if (m_state->actButtonClick == 0) return;
    if (platform::Button* b = m_state->button.Lock()) b->onClick.RemoveListener(m_state->actButtonClick);
}

bool WaitForButtonClick::keepWaiting() {
    return m_state->button.IsAlive() && m_state->progress < m_state->required;
}

}  // namespace Morvane::RxSystem
