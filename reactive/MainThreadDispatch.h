#pragma once
// The few dispatcher services that subjects and wait tokens need, declared
// apart from MorvaneRx.h so that those headers need not include it.
// Implemented by MorvaneRx.cpp.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Routine.h"

namespace Morvane::RxSystem::detail {

// A tag of the calling thread: the address of one of its thread-locals, so it
// is distinct among live threads, never 0, and costs no call to read.
inline std::uintptr_t ThisThreadTag() noexcept {
    thread_local char tag = 0;
    return reinterpret_cast<std::uintptr_t>(&tag);
}

// The main thread's tag, 0 until the dispatcher's creation callback records it.
extern std::atomic<std::uintptr_t> g_mainThreadTag;

// MorvaneRx::IsMainThread: one load and a compare.
inline bool IsMainThread() noexcept {
    return g_mainThreadTag.load(std::memory_order_relaxed) == ThisThreadTag();
}
// MorvaneRx::RunAction.
void RunAction(std::function<void()> action);
// Starts a routine on the dispatcher object: MorvaneRx::RunCoroutine on the
// main thread, MorvaneRx::RunCoroutineAsync elsewhere.
void StartRoutineFromAnyThread(platform::Routine routine);
// Keeps `keepAlive` until the dispatcher's next per-frame pass (main thread):
// lets an object destroyed from inside its own callback outlive that callback.
void ReleaseLater(std::shared_ptr<void> keepAlive);

}  // namespace Morvane::RxSystem::detail
