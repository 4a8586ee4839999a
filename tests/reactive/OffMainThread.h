#pragma once
// Crossing real threads in a threaded test, with a bound on every wait.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace Morvane::RxSystem::testing {

inline constexpr std::chrono::milliseconds kThreadBound{5000};

// Waits, at most kThreadBound, until `condition` holds; false when it never did.
template <class Condition>
bool WaitUntil(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + kThreadBound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Threads started by a test and joined within kThreadBound. A thread still
// running then fails the test and ends the program, since what it captured
// would otherwise dangle.
class ThreadGroup {
public:
    ThreadGroup() = default;
    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;
    ~ThreadGroup() { JoinWithinBound(); }

    void Start(std::function<void()> job) {
        m_threads.emplace_back([this, job = std::move(job)] {
            job();
            m_ended.fetch_add(1, std::memory_order_release);
        });
    }

    void JoinWithinBound() {
        const int started = static_cast<int>(m_threads.size());
        if (!WaitUntil([&] { return m_ended.load(std::memory_order_acquire) == started; })) {
            ADD_FAILURE() << "a test thread did not end within the bound";
            std::abort();
        }
        for (auto& t : m_threads) t.join();
        m_threads.clear();
        m_ended.store(0, std::memory_order_relaxed);
    }

private:
    std::vector<std::thread> m_threads;
    std::atomic<int> m_ended{0};
};

// Runs `job` on a new thread and waits for it, within the bound.
inline void OffMain(std::function<void()> job) {
    ThreadGroup thread;
    thread.Start(std::move(job));
    thread.JoinWithinBound();
}

}  // namespace Morvane::RxSystem::testing
