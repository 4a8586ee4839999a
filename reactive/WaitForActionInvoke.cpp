/*
 * Chains a flag-setting listener onto the caller's callback.
 */
#include "reactive/WaitForActionInvoke.h"

#include <utility>

namespace Morvane::RxSystem {

WaitForActionInvoke::WaitForActionInvoke(std::function<void()>& action) {
    std::function<void()> previous = std::move(action);
    action = [previous = std::move(previous), invoked = m_invoked] {
        if (previous) previous();
        // Set only after the previous callback returns, so one that throws leaves the wait
        // pending.
        invoked->store(true, std::memory_order_release);
    };
}

}  // namespace Morvane::RxSystem
