// The subjects' reentrant lock under contention from several threads.
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "reactive/OwnerLock.h"
#include "tests/reactive/OffMainThread.h"

namespace Morvane::RxSystem::testing {
namespace {

// Four threads take the lock, twice nested, around a plain counter: no
// increment is lost, and a holder that sleeps in the middle keeps the others
// out (they wait, then go on).
TEST(OwnerLockThreadedTest, KeepsOthersOutAndLetsItsOwnerIn) {
    detail::OwnerLock lock;
    long counter = 0;
    int inside = 0;
    std::atomic<bool> overlapped{false};
    ThreadGroup threads;
    for (int t = 0; t < 4; ++t)
        threads.Start([&, t] {
            for (int i = 0; i < 2000; ++i) {
                std::lock_guard outer(lock);
                std::lock_guard nested(lock);  // the owner takes it again
                if (++inside != 1) overlapped = true;
                ++counter;
                if (t == 0 && i % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --inside;
            }
        });
    threads.JoinWithinBound();
    EXPECT_EQ(counter, 4 * 2000);
    EXPECT_FALSE(overlapped);
}

TEST(OwnerLockThreadedTest, TryLockFailsOnlyWhileAnotherThreadHoldsIt) {
    detail::OwnerLock lock;
    ASSERT_TRUE(lock.try_lock());
    EXPECT_TRUE(lock.try_lock());  // reentrant
    EXPECT_TRUE(lock.HeldByThisThread());
    bool otherGot = true;
    OffMain([&] { otherGot = lock.try_lock(); });
    EXPECT_FALSE(otherGot);
    lock.unlock();
    lock.unlock();
    EXPECT_FALSE(lock.HeldByThisThread());
    OffMain([&] {
        otherGot = lock.try_lock();
        if (otherGot) lock.unlock();
    });
    EXPECT_TRUE(otherGot);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
