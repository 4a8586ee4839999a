#pragma once
// The writer thread of one storage: every cycle it calls the storage's cycle
// step with the current tick, sleeps one cycle (woken early by a stop) and
// advances the tick by one cycle, so the tick counts cycles, not time. A step
// that throws ends the thread; the fault is logged and the thread restarted on
// the main thread, any number of times, unless the writer is closing. Close
// stops and joins the thread, so the owner's final save comes after the last
// cycle. Without a thread (tests, tools) the owner steps cycles with RunCycle.
// Thread: Start, Stop, Close and RunCycle from the owner's thread; the state
// queries from any thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Morvane::SaveGameSystem {

class BackgroundWriter {
public:
    using CycleStep = std::function<void(std::uint64_t tick)>;

    // cycleMilliseconds: the sleep and the tick step. startThread false: no thread.
    BackgroundWriter(std::uint64_t cycleMilliseconds, bool startThread, CycleStep step);
    // Stops and joins the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Sets the loop flag and starts the thread unless one is running.
    void Start();
    // Clears the loop flag only; the loop ends after at most one more cycle.
    void Stop();
    // No restart from now on; stops and joins the thread. Idempotent.
    void Close();
    // One cycle at the current tick, then the tick advances: what the thread
    // does between two sleeps.
    void RunCycle();
    // Logs the exception of a faulted thread, if any (at close).
    void LogFault() const;

    std::uint64_t CurrentTick() const { return m_tick.load(); }
    bool IsFinished() const { return m_finished.load(); }
    bool IsFaulted() const { return m_faulted.load(); }
    // A thread exists that has not been joined.
    bool HasThread() const { return m_thread.joinable(); }
    // The next cycle throws (tests of the restart after a fault).
    void InjectFault() { m_injectFault.store(true); }

private:
    void ThreadMain();
    void Loop();
    void Cycle(std::uint64_t tick);
    void StopAndJoin();

    const std::uint64_t m_cycle;
    const bool m_startThread;
    const CycleStep m_step;
    std::atomic<bool> m_continue{true};
    std::atomic<bool> m_closing{false};
    std::atomic<std::uint64_t> m_tick{0};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_faulted{false};
    std::atomic<bool> m_injectFault{false};
    std::exception_ptr m_exception;  // written by the thread before m_faulted is set
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    // Lets an action handed to the main thread find out that the writer is gone.
    std::shared_ptr<BackgroundWriter*> m_alive;
};

}  // namespace Morvane::SaveGameSystem
