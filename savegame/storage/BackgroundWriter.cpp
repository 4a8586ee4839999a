/*
 * Runs a supplied step once per cycle on a thread of its own and revives that thread after a step
 * that threw. Start spawns ThreadMain, which stays in Loop until m_continue is cleared; a fault
 * instead hands two actions to the main thread, one that logs and one that calls Start again.
 * Closing sets m_closing before it stops and joins, because Start spawns nothing once that flag is
 * set.
 */
#include "savegame/storage/BackgroundWriter.h"

#include <chrono>
#include <stdexcept>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "savegame/storage/LifecycleHooks.h"

namespace Morvane::SaveGameSystem {

using platform::Log;

namespace {

void LogWriterFault(const std::exception_ptr& error) {
    platform::LogException(error, nullptr, "Unknown error of the save writer");
}

}  // namespace

BackgroundWriter::BackgroundWriter(std::uint64_t cycleMilliseconds, bool startThread, CycleStep step)
    : m_cycle(cycleMilliseconds),
      m_startThread(startThread),
      m_step(std::move(step)),
      m_alive(std::make_shared<BackgroundWriter*>(this)) {}

BackgroundWriter::~BackgroundWriter() {
    m_closing.store(true);
    StopAndJoin();
}

void BackgroundWriter::Start() {
    m_continue.store(true);
    if (!m_startThread || m_closing.load()) return;
    // A thread whose function has returned stays joinable, and assigning over a joinable
    // std::thread terminates the process, so the ended one is joined first. A thread cannot join
    // itself, hence the id check.
    if (m_thread.joinable()) {
        if (!m_finished.load()) return;  // still running: it keeps going with the flag set
        if (m_thread.get_id() == std::this_thread::get_id()) return;
        m_thread.join();
    }
    m_finished.store(false);
    m_faulted.store(false);
    m_thread = std::thread([this] { ThreadMain(); });
}

void BackgroundWriter::Stop() {
    m_continue.store(false);
    // Taking the mutex after clearing the flag keeps the wake from being lost: the loop holds it
    // from testing the flag until it sleeps, so the notification cannot fall in between.
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_wake.notify_all();
}

void BackgroundWriter::StopAndJoin() {
    Stop();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

void BackgroundWriter::Close() {
    m_closing.store(true);
    StopAndJoin();
}

void BackgroundWriter::LogFault() const {
    if (m_faulted.load() && m_exception) LogWriterFault(m_exception);
}

void BackgroundWriter::Cycle(std::uint64_t tick) {
    // The exchange clears the request as it reads it, so the restarted thread does not fault
    // again.
    if (m_injectFault.exchange(false)) throw std::runtime_error("Injected fault of the save writer");
    m_step(tick);
}

void BackgroundWriter::RunCycle() {
    Cycle(m_tick.load());
    m_tick.store(m_tick.load() + m_cycle);
}

void BackgroundWriter::Loop() {
    if (!m_continue.load()) return;
    // The tick advances only after a step returns, so a thread restarted after a fault repeats the
    // tick that threw.
    std::uint64_t tick = m_tick.load();
    bool keepGoing = true;
    do {
        Cycle(tick);
        {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(m_cycle), [this] { return !m_continue.load(); });
        }
        keepGoing = m_continue.load();
        // A wait cut short still counts as a full cycle: with m_cycle 100 the steps get 0, 100,
        // 200, however long each one took.
        m_tick.store(m_tick.load() + m_cycle);
        tick = m_tick.load();
    } while (keepGoing);
}

void BackgroundWriter::ThreadMain() {
    try {
        Loop();
        m_finished.store(true);
        return;
    } catch (...) {
        m_exception = std::current_exception();
        m_faulted.store(true);
        m_finished.store(true);
    }
    // The continuation of a faulted thread: report and restart on the main thread.
    if (m_closing.load()) return;
    LifecycleHooks::RunOnMainThread([error = m_exception] { LogWriterFault(error); });
    // The action may run after the writer is destroyed; m_alive is gone by then, lock() gives null
    // and nothing is touched.
    std::weak_ptr<BackgroundWriter*> alive = m_alive;
    LifecycleHooks::RunOnMainThread([alive] {
        auto writer = alive.lock();
        if (!writer || (*writer)->m_closing.load()) return;
        Log::Info("Thread Update To Disk error -> restart...");
        (*writer)->Start();
        Log::Info("Thread Update To Disk restart success");
    });
}

}  // namespace Morvane::SaveGameSystem
