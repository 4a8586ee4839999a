#pragma once
// Background tasks: a small worker pool whose jobs end as ran-to-completion,
// canceled or faulted (with the exception) and take continuations; dedicated
// long-running threads; a parallel for-each. Tasks with a value (TaskOf<T>)
// and tasks completed by hand from any thread (TaskCompletionSource), whose
// faults are an AggregateException of one or several exceptions. Any thread
// may use them.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

enum class TaskStatus { Running, RanToCompletion, Canceled, Faulted };

// Thrown by a job to end as canceled (see CancellationToken::ThrowIfCancellationRequested).
struct OperationCanceled : std::exception {
    const char* what() const noexcept override { return "The operation was canceled."; }
};

// The fault of a task completed by hand: one or several exceptions, in order.
class AggregateException : public std::exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    const std::vector<std::exception_ptr>& InnerExceptions() const { return m_inner; }
    // "One or more errors occurred." followed by each inner message in parentheses.
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::vector<std::exception_ptr> m_inner;
    std::string m_message;
};

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return m_flag && m_flag->load(std::memory_order_acquire); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }
    // Sleeps up to `duration`, waking early on cancellation; false when canceled.
    bool SleepFor(std::chrono::milliseconds duration) const;

private:
    friend class CancellationTokenSource;
    std::shared_ptr<std::atomic<bool>> m_flag;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : m_flag(std::make_shared<std::atomic<bool>>(false)) {}
    void Cancel() { m_flag->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return m_flag->load(std::memory_order_acquire); }
    CancellationToken Token() const {
        CancellationToken t;
        t.m_flag = m_flag;
        return t;
    }

private:
    std::shared_ptr<std::atomic<bool>> m_flag;
};

class Task {
public:
    Task() = default;  // an empty task: !IsValid()
    bool IsValid() const { return static_cast<bool>(m_state); }
    TaskStatus Status() const;
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const;
    // Blocks until the task ends or the timeout passes; true when ended.
    bool Wait(std::optional<std::chrono::milliseconds> timeout = std::nullopt) const;
    // Runs `continuation` on a worker once this task ends (at once when already ended).
    Task ContinueWith(std::function<void(const Task&)> continuation) const;

    // Queues a job on the worker pool.
    static Task Run(std::function<void()> job, CancellationToken token = {});
    // Runs a job on a dedicated thread of its own (for loops that live long).
    static Task RunLongRunning(std::function<void()> job, CancellationToken token = {});
    // Waits for every job of the pool and every long-running thread to end (tests, shutdown).
    static void WaitForAllIdle(std::chrono::milliseconds timeout);

protected:
    // A task that ends only when Complete is called (TaskCompletionSource).
    static Task MakePending();
    // Ends a pending task with a status, a fault and a value (published before
    // the status, so a reader that sees the end sees the value); false when it
    // had already ended. Continuations then run on the worker pool.
    bool Complete(TaskStatus status, std::exception_ptr error, std::shared_ptr<const void> value) const;
    std::shared_ptr<const void> ValuePointer() const;

private:
    struct State;
    explicit Task(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    static void Execute(const std::shared_ptr<State>& s);
    static void Finish(const std::shared_ptr<State>& s, TaskStatus status, std::exception_ptr error);
    std::shared_ptr<State> m_state;
};

// A task with a value. Result() never blocks: it throws std::logic_error while
// the task runs, OperationCanceled when it was canceled, and rethrows the fault.
template <class T>
class TaskOf : public Task {
public:
    TaskOf() = default;
    const T& Result() const {
        switch (Status()) {
            case TaskStatus::Running:
                throw std::logic_error("The task has not completed.");
            case TaskStatus::Canceled:
                throw OperationCanceled();
            case TaskStatus::Faulted:
                std::rethrow_exception(Exception());
            case TaskStatus::RanToCompletion:
                break;
        }
        return *static_cast<const T*>(ValuePointer().get());
    }
    // Runs `continuation` on a worker once this task ends.
    Task ContinueWith(std::function<void(const TaskOf<T>&)> continuation) const {
        TaskOf<T> self = *this;
        return Task::ContinueWith(
            [self, continuation = std::move(continuation)](const Task&) { continuation(self); });
    }
    static TaskOf FromResult(T value);

private:
    template <class>
    friend class TaskCompletionSource;
    explicit TaskOf(Task pending) : Task(std::move(pending)) {}
    bool Set(TaskStatus status, std::exception_ptr error, std::shared_ptr<const T> value) const {
        return Complete(status, std::move(error), std::move(value));
    }
};

// The producer side of a task completed by hand, from any thread. The first
// completion wins; the Try forms return false after it, the others throw.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_task(MakePendingOf()) {}
    const TaskOf<T>& GetTask() const { return m_task; }
    bool TrySetResult(T value) const {
        return m_task.Set(TaskStatus::RanToCompletion, nullptr, std::make_shared<const T>(std::move(value)));
    }
    void SetResult(T value) const { Check(TrySetResult(std::move(value))); }
    bool TrySetException(std::exception_ptr error) const {
        return TrySetException(std::vector{std::move(error)});
    }
    bool TrySetException(std::vector<std::exception_ptr> errors) const {
        return m_task.Set(TaskStatus::Faulted, std::make_exception_ptr(AggregateException(std::move(errors))),
                          nullptr);
    }
    void SetException(std::exception_ptr error) const { Check(TrySetException(std::move(error))); }
    bool TrySetCanceled() const { return m_task.Set(TaskStatus::Canceled, nullptr, nullptr); }
    void SetCanceled() const { Check(TrySetCanceled()); }

private:
    struct Maker : Task {
        static Task Pending() { return MakePending(); }
    };
    static TaskOf<T> MakePendingOf() { return TaskOf<T>(Maker::Pending()); }
    static void Check(bool done) {
        if (!done) throw std::logic_error("The task has already completed.");
    }
    TaskOf<T> m_task;
};

// The value-less form: a TaskOf<bool> seen as a plain Task.
template <>
class TaskCompletionSource<void> {
public:
    const Task& GetTask() const { return m_inner.GetTask(); }
    bool TrySetResult() const { return m_inner.TrySetResult(true); }
    void SetResult() const { m_inner.SetResult(true); }
    bool TrySetException(std::exception_ptr error) const { return m_inner.TrySetException(std::move(error)); }
    bool TrySetException(std::vector<std::exception_ptr> errors) const {
        return m_inner.TrySetException(std::move(errors));
    }
    void SetException(std::exception_ptr error) const { m_inner.SetException(std::move(error)); }
    bool TrySetCanceled() const { return m_inner.TrySetCanceled(); }
    void SetCanceled() const { m_inner.SetCanceled(); }

private:
    TaskCompletionSource<bool> m_inner;
};

template <class T>
TaskOf<T> TaskOf<T>::FromResult(T value) {
    TaskCompletionSource<T> source;
    source.SetResult(std::move(value));
    return source.GetTask();
}

namespace Parallel {
// Runs body(i) for i in [0, count) on the pool and the calling thread; returns
// when all ran. The first exception is rethrown on the caller.
void For(std::size_t count, const std::function<void(std::size_t)>& body);
template <class Range, class F>
void ForEach(Range& range, F&& body) {
    auto begin = std::begin(range);
    For(static_cast<std::size_t>(std::distance(begin, std::end(range))),
        [&](std::size_t i) { body(*std::next(begin, static_cast<std::ptrdiff_t>(i))); });
}
}  // namespace Parallel

}  // namespace platform
