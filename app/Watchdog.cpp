/*
 * Stuck saves the current wait on each call, and Describe reports the one saved last.
 */
#include "app/Watchdog.h"

#include <algorithm>

#include "platform/core/WaitingOn.h"
#include "platform/values/CompositeFormat.h"

namespace player {

bool Watchdog::Stuck(float now, int sceneHandle) {
    if (sceneHandle != m_scene) {
        m_scene = sceneHandle;
        m_sceneSince = now;
    }
    m_what = platform::WaitingOn::What();
    if (m_what.empty()) return false;
    // The later start counts: wait since 40, scene since 100, limit 120 gives stuck at 220.
    return now - std::max(platform::WaitingOn::Since(), m_sceneSince) >= m_limit;
}

std::string Watchdog::Describe() const {
    return platform::Format("Player: no progress for {0} s, still waiting on \"{1}\"", m_limit, m_what);
}

}  // namespace player
