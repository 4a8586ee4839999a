/*
 * Polls a background job without blocking the routine, then records how it ended.
 */
#include "reactive/WaitForTaskEnd.h"

#include <utility>

#include "platform/core/Log.h"

namespace Morvane::RxSystem {

WaitForTaskEnd::WaitForTaskEnd(std::function<void()> actionToExecuteInAnotherThread)
    : m_task(platform::Task::Run(std::move(actionToExecuteInAnotherThread))) {}

WaitForTaskEnd::WaitForTaskEnd(platform::Task task, bool /*startTask*/) : m_task(std::move(task)) {}

bool WaitForTaskEnd::keepWaiting() {
    // A task that refers to no job ends the wait at once, leaving Exception() null.
    if (!m_task.IsValid()) return false;
    if (!m_task.IsCompleted()) return true;
    // The outcome is read only once the job has completed; a plain success falls through both
    // tests.
    if (m_task.IsCanceled())
        platform::Log::Error("Task Canceled");
    else if (m_task.IsFaulted())
        m_exception = m_task.Exception();
    return false;
}

}  // namespace Morvane::RxSystem
