#pragma once
// A step-routine wait for a background job to end. A canceled job logs
// "Task Canceled"; a failed job's exception is kept in Exception() (not
// rethrown; the routine reads it). Polled on the main thread.

#include <exception>
#include <functional>

#include "platform/core/Routine.h"
#include "platform/core/Tasks.h"

namespace Morvane::RxSystem {

class WaitForTaskEnd : public platform::CustomWait {
public:
    // Runs the action on a new background job and waits for it.
    explicit WaitForTaskEnd(std::function<void()> actionToExecuteInAnotherThread);
    // Waits for `task`. The platform's jobs start when made, so there is
    // nothing left to start: `startTask` is accepted for the callers' sake.
    WaitForTaskEnd(platform::Task task, bool startTask);

    bool keepWaiting() override;
    const platform::Task& task() const { return m_task; }
    std::exception_ptr Exception() const { return m_exception; }

private:
    platform::Task m_task;
    std::exception_ptr m_exception;
};

}  // namespace Morvane::RxSystem
