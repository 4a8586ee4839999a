#pragma once
// The reentrant lock of a subject: the owner is a word holding the owning
// thread's tag. Taking it uncontended is one compare-and-swap, taking it again
// on the owning thread a load and a compare, and letting it go a store; a
// thread that finds it held by another spins briefly, then yields, then
// sleeps in short steps until it is free (waits under a subject lock are rare
// and short: an emission from another thread only hands itself over).
//
// Threads: any. Meets the standard Lockable requirements (std::lock_guard).

#include <atomic>
#include <cstdint>

#include "reactive/MainThreadDispatch.h"

namespace Morvane::RxSystem::detail {

class OwnerLock {
public:
    OwnerLock() = default;
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;

    [[gnu::always_inline]] void lock() noexcept {
        const std::uintptr_t me = ThisThreadTag();
        std::uintptr_t owner = 0;
        // A failed exchange hands back the owner, which tells a nested take
        // by this thread from one held by another.
        if (m_owner.compare_exchange_strong(owner, me, std::memory_order_acquire,
                                            std::memory_order_relaxed)) {
            m_depth = 1;
        } else if (owner == me) {
            ++m_depth;
        } else {
            LockContended(me);
            m_depth = 1;
        }
    }

    bool try_lock() noexcept {
        const std::uintptr_t me = ThisThreadTag();
        if (m_owner.load(std::memory_order_relaxed) == me) {
            ++m_depth;
            return true;
        }
        std::uintptr_t expected = 0;
        if (!m_owner.compare_exchange_strong(expected, me, std::memory_order_acquire,
                                             std::memory_order_relaxed))
            return false;
        m_depth = 1;
        return true;
    }

    // Only the owning thread may call it, once per lock().
    [[gnu::always_inline]] void unlock() noexcept {
        if (--m_depth == 0) m_owner.store(0, std::memory_order_release);
    }

    // True when the calling thread holds the lock.
    bool HeldByThisThread() const noexcept {
        return m_owner.load(std::memory_order_relaxed) == ThisThreadTag();
    }

private:
    void LockContended(std::uintptr_t me) noexcept;

    std::atomic<std::uintptr_t> m_owner{0};
    std::uint32_t m_depth = 0;  // read and written by the owner only
};

// Holds an OwnerLock for a scope, always inlined (std::lock_guard is not
// always inlined, and the emission path takes the lock once per emission).
class OwnerLockHold {
public:
    [[gnu::always_inline]] explicit OwnerLockHold(OwnerLock& lock) noexcept : m_lock(lock) { m_lock.lock(); }
    [[gnu::always_inline]] ~OwnerLockHold() { m_lock.unlock(); }
    OwnerLockHold(const OwnerLockHold&) = delete;
    OwnerLockHold& operator=(const OwnerLockHold&) = delete;

private:
    OwnerLock& m_lock;
};

}  // namespace Morvane::RxSystem::detail
