#pragma once
// Background tasks: a small worker pool whose jobs end as ran-to-completion,
// canceled or faulted (with the exception) and take continuations; dedicated
// long-running threads; a parallel for-each. Any thread may use them.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

enum class TaskStatus { Running, RanToCompletion, Canceled, Faulted };

// Thrown by a job to end as canceled (see CancellationToken::ThrowIfCancellationRequested).
struct OperationCanceled : std::exception {
    const char* what() const noexcept override { return "The operation was canceled."; }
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

private:
    friend class TaskCompletionSource;
    struct State;
    explicit Task(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    static void Execute(const std::shared_ptr<State>& s);
    static bool Complete(const std::shared_ptr<State>& s, TaskStatus status, std::exception_ptr error);
    std::shared_ptr<State> m_state;
};

// A task with no job of its own: it stays running, occupying no worker, until
// one of the Set operations ends it (from any thread; the first one wins and
// returns true). Its continuations then run on the worker pool.
class TaskCompletionSource {
public:
    TaskCompletionSource();
    Task GetTask() const { return Task(m_state); }
    bool SetResult() { return Task::Complete(m_state, TaskStatus::RanToCompletion, nullptr); }
    bool SetCanceled() { return Task::Complete(m_state, TaskStatus::Canceled, nullptr); }
    bool SetException(std::exception_ptr error) {
        return Task::Complete(m_state, TaskStatus::Faulted, std::move(error));
    }

private:
    std::shared_ptr<Task::State> m_state;
};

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
