/*
 * Acquires a contended lock by swapping the caller's tag for 0 in m_owner, spinning for 64
 * attempts, yielding for 64 more, then sleeping between tries.
 */
#include "reactive/OwnerLock.h"

#include <chrono>
#include <thread>

namespace Morvane::RxSystem::detail {

void OwnerLock::LockContended(std::uintptr_t me) noexcept {
    for (unsigned attempt = 0;; ++attempt) {
        std::uintptr_t expected = 0;
        // The plain load keeps waiters from attempting the swap while the lock is held; a spurious
        // weak failure just costs another attempt.
        if (m_owner.load(std::memory_order_relaxed) == 0 &&
            m_owner.compare_exchange_weak(expected, me, std::memory_order_acquire, std::memory_order_relaxed))
            return;
        if (attempt < 64) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else if (attempt < 128) {
            std::this_thread::yield();
        } else {
            // The holder is running observers; poll in short steps.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
}

}  // namespace Morvane::RxSystem::detail
