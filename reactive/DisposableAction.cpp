#include "reactive/DisposableAction.h"

#include <utility>

namespace Morvane::RxSystem {

DisposableAction::DisposableAction(std::function<void()> action) : m_action(std::move(action)) {}

void DisposableAction::Dispose() {
    std::function<void()> action;
    {
        std::lock_guard lock(m_mutex);
        action = std::exchange(m_action, nullptr);
    }
    if (!action) return;
    try {
        action();
    } catch (...) {
        // Not forgotten: put it back unless another call has meanwhile stored one.
        std::lock_guard lock(m_mutex);
        if (!m_action) m_action = std::move(action);
        throw;
    }
}

bool DisposableAction::IsLive() const {
    std::lock_guard lock(m_mutex);
    return static_cast<bool>(m_action);
}

}  // namespace Morvane::RxSystem
