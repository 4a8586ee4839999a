#pragma once
// The few dispatcher services that subjects and wait tokens need, declared
// apart from MorvaneRx.h so that those headers need not include it.
// Implemented by MorvaneRx.cpp.

#include <functional>
#include <memory>

#include "platform/core/Routine.h"

namespace Morvane::RxSystem::detail {

// MorvaneRx::IsMainThread.
bool IsMainThread();
// MorvaneRx::RunAction.
void RunAction(std::function<void()> action);
// Starts a routine on the dispatcher object: MorvaneRx::RunCoroutine on the
// main thread, MorvaneRx::RunCoroutineAsync elsewhere.
void StartRoutineFromAnyThread(platform::Routine routine);
// Keeps `keepAlive` until the dispatcher's next per-frame pass (main thread):
// lets an object destroyed from inside its own callback outlive that callback.
void ReleaseLater(std::shared_ptr<void> keepAlive);
// Logs the exception being handled as an exception entry of the engine log.
void LogCurrentException();

}  // namespace Morvane::RxSystem::detail
