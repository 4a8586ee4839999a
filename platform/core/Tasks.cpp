/*
 * Runs jobs on a shared worker pool or on threads of their own and records how they end. Run,
 * RunLongRunning and ContinueWith put a job into a shared State and hand the pool a lambda that
 * calls Execute, which runs it and passes the outcome to Finish; tasks completed by hand skip this
 * and end through Complete. Both endings store the outcome under the state's mutex, wake the
 * waiters and post the waiting continuations to the pool.
 */
#include "platform/core/Tasks.h"

#include <deque>
#include <thread>

namespace platform {

// Shared by the Task handles and the queued lambda, so it lives as long as either needs it. The
// mutex guards status, error, value and continuations; job and token are set before the state is
// queued and then used by the executing thread alone.
struct Task::State {
    std::function<void()> job;
    CancellationToken token;
    mutable std::mutex mutex;
    mutable std::condition_variable done;
    // Also covers a task still waiting in the queue; there is no separate status for that.
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    std::shared_ptr<const void> value;
    std::vector<std::function<void()>> continuations;
};

namespace {

class WorkerPool {
public:
    WorkerPool() {
        // Between 2 and 8 threads: 1 core gives 2, 6 give 6, 16 give 8. The lower bound also
        // covers hardware_concurrency returning 0 when the count is unknown.
        unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < n; ++i) m_threads.emplace_back([this] { Loop(); });
    }
    // Workers drain the queue before they exit, so jobs queued before the stop still run. Detached
    // threads cannot be joined, so they are counted down to zero instead.
    ~WorkerPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (auto& t : m_threads) t.join();
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_longRunning == 0; });
    }
    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }
    void StartLongRunning(std::function<void()> job) {
        {
            std::lock_guard lock(m_mutex);
            // Counted before the thread starts, so an idle check made right after this call
            // already sees it.
            ++m_longRunning;
        }
        std::thread([this, job = std::move(job)] {
            job();
            std::lock_guard lock(m_mutex);
            --m_longRunning;
            // Notified with the lock held: the destructor needs that lock to see zero, so it
            // cannot destroy m_idle while this call is using it.
            m_idle.notify_all();
        }).detach();
    }
    // False when the timeout passes first. A pool job that calls this counts itself as busy and so
    // waits out the whole timeout.
    bool WaitIdle(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, timeout,
                               [this] { return m_jobs.empty() && m_busy == 0 && m_longRunning == 0; });
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                // Reached with an empty queue only after a stop; with jobs left, the worker keeps
                // taking them.
                if (m_jobs.empty()) return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                // Raised under the same lock as the pop, so WaitIdle cannot find the queue empty
                // and nobody busy while a job is in hand.
                ++m_busy;
            }
            // Runs without the lock, so a job may post more jobs.
            job();
            std::lock_guard lock(m_mutex);
            --m_busy;
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    int m_busy = 0;
    int m_longRunning = 0;
    bool m_stop = false;
};

// Built on first use, and destroyed at program exit, which waits for its threads.
WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

}  // namespace

bool CancellationToken::SleepFor(std::chrono::milliseconds duration) const {
    // Short slices keep cancellation responsive without a condition variable per token.
    auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        if (IsCancellationRequested()) return false;
        // A 12 ms sleep becomes slices of about 5, 5 and 2 ms, so a cancellation is noticed within
        // about one slice.
        auto left = end - std::chrono::steady_clock::now();
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(5)));
    }
    return !IsCancellationRequested();
}

TaskStatus Task::Status() const {
    // An empty task reads as canceled, so IsCompleted is true for it and Wait returns at once.
    if (!m_state) return TaskStatus::Canceled;
    std::lock_guard lock(m_state->mutex);
    return m_state->status;
}

std::exception_ptr Task::Exception() const {
    if (!m_state) return nullptr;
    std::lock_guard lock(m_state->mutex);
    return m_state->error;
}

bool Task::Wait(std::optional<std::chrono::milliseconds> timeout) const {
    if (!m_state) return true;
    std::unique_lock lock(m_state->mutex);
    auto ended = [this] { return m_state->status != TaskStatus::Running; };
    if (!timeout) {
        m_state->done.wait(lock, ended);
        return true;
    }
    return m_state->done.wait_for(lock, *timeout, ended);
}

// The token is checked once, before the job starts. After that a job ends as canceled only by
// throwing OperationCanceled; one that returns normally counts as ran to completion even if
// cancellation was requested meanwhile.
void Task::Execute(const std::shared_ptr<State>& s) {
    TaskStatus status = TaskStatus::RanToCompletion;
    std::exception_ptr error;
    if (s->token.IsCancellationRequested()) {
        status = TaskStatus::Canceled;
    } else {
        try {
            s->job();
        } catch (const OperationCanceled&) {
            status = TaskStatus::Canceled;
        } catch (...) {
            status = TaskStatus::Faulted;
            error = std::current_exception();
        }
    }
    // Releases what the job captured before waiters wake, so nothing captured outlives the wait
    // through this state.
    s->job = nullptr;
    Finish(s, status, error);
}

void Task::Finish(const std::shared_ptr<State>& s, TaskStatus status, std::exception_ptr error) {
    std::vector<std::function<void()>> continuations;
    {
        std::lock_guard lock(s->mutex);
        s->status = status;
        s->error = error;
        // Taken in the same locked step that sets the status. ContinueWith checks the status under
        // this lock too, so a continuation is either in this list or posted by ContinueWith
        // itself, not lost or run twice.
        continuations.swap(s->continuations);
    }
    s->done.notify_all();
    for (auto& c : continuations) Pool().Post(std::move(c));
}

// The state has no job and is not queued, so it stays Running until Complete.
Task Task::MakePending() {
    return Task(std::make_shared<State>());
}

bool Task::Complete(TaskStatus status, std::exception_ptr error, std::shared_ptr<const void> value) const {
    if (!m_state) return false;
    std::vector<std::function<void()>> continuations;
    {
        // Checked and set under one lock, so of two racing completions one wins.
        std::lock_guard lock(m_state->mutex);
        if (m_state->status != TaskStatus::Running) return false;
        m_state->value = std::move(value);
        m_state->error = std::move(error);
        m_state->status = status;
        continuations.swap(m_state->continuations);
    }
    m_state->done.notify_all();
    for (auto& c : continuations) Pool().Post(std::move(c));
    return true;
}

std::shared_ptr<const void> Task::ValuePointer() const {
    if (!m_state) return nullptr;
    std::lock_guard lock(m_state->mutex);
    return m_state->value;
}

namespace {
std::string AggregateMessage(const std::vector<std::exception_ptr>& inner) {
    std::string text = "One or more errors occurred.";
    for (const auto& e : inner) {
        try {
            // Rethrowing is the way to reach the message behind an exception_ptr. Null entries add
            // nothing: "a", null and a thrown int give "One or more errors occurred. (a) (unknown
            // error)".
            if (e) std::rethrow_exception(e);
        } catch (const std::exception& x) {
            text += std::string(" (") + x.what() + ")";
        } catch (...) {
            text += " (unknown error)";
        }
    }
    return text;
}
}  // namespace

// The message is built from m_inner, not from the moved-from parameter; this relies on m_inner
// being declared before m_message.
AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : m_inner(std::move(inner)), m_message(AggregateMessage(m_inner)) {}

Task Task::Run(std::function<void()> job, CancellationToken token) {
    auto s = std::make_shared<State>();
    s->job = std::move(job);
    s->token = std::move(token);
    // The lambda holds the state, so the job runs even if the caller drops the returned Task.
    Pool().Post([s] { Execute(s); });
    return Task(s);
}

Task Task::RunLongRunning(std::function<void()> job, CancellationToken token) {
    auto s = std::make_shared<State>();
    s->job = std::move(job);
    s->token = std::move(token);
    Pool().StartLongRunning([s] { Execute(s); });
    return Task(s);
}

// The continuation runs however this task ended, so it must check the status itself. The returned
// task reports the continuation's own outcome.
Task Task::ContinueWith(std::function<void(const Task&)> continuation) const {
    auto next = std::make_shared<State>();
    Task self = *this;
    next->job = [self, continuation = std::move(continuation)] { continuation(self); };
    auto run = [next] { Execute(next); };
    if (!m_state) {
        Pool().Post(run);
        return Task(next);
    }
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->status == TaskStatus::Running) {
            m_state->continuations.push_back(run);
            return Task(next);
        }
    }
    Pool().Post(run);
    return Task(next);
}

void Task::WaitForAllIdle(std::chrono::milliseconds timeout) {
    Pool().WaitIdle(timeout);
}

namespace Parallel {

void For(std::size_t count, const std::function<void(std::size_t)>& body) {
    // Also keeps count - 1 below from wrapping around.
    if (count == 0) return;
    std::atomic<std::size_t> next{0};
    std::mutex m;
    std::exception_ptr first;
    auto worker = [&] {
        // Each fetch_add hands out a different index, so no item runs twice; a worker stops at its
        // first index past the end.
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                body(i);
            } catch (...) {
                std::lock_guard lock(m);
                // Keeps the first exception in time, not the one with the lowest index. The
                // remaining items still run.
                if (!first) first = std::current_exception();
            }
        }
    };
    // The caller is a worker too, hence the minus ones: 3 items need at most 2 helpers, and 100
    // items on 8 cores use 7. An unknown core count gives none, and the caller does all the work.
    unsigned helpers =
        std::min<std::size_t>(count - 1, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<Task> tasks;
    for (unsigned i = 0; i < helpers; ++i) tasks.push_back(Task::Run(worker));
    worker();
    // The helpers reference this frame: wait for them all, not only for the items.
    for (auto& t : tasks) t.Wait();
    if (first) std::rethrow_exception(first);
}

}  // namespace Parallel

}  // namespace platform
