/*
 * Makes file operations fail on demand: callers arm an error, a write-size cap or an observer, and
 * the Slow checks return the error code to report, or 0 to go ahead. The settings live in one
 * mutex-guarded state. Each change recomputes s_armed under that mutex, so the flag tells without
 * locking whether anything is armed.
 */
#include "platform/io/FileFaults.h"

#include <mutex>

namespace platform {
namespace {

struct Plan {
    int nth = 0;   // 0: not armed
    int seen = 0;  // calls counted since arming
    int error = 0;
};

struct FaultState {
    std::mutex mutex;
    // Indexed by the FileOperation value. Read is turned away before any indexing, so the other
    // operations must have values 0 to 2.
    Plan plans[3];
    std::size_t writeLimit = 0;
    std::function<void(FileOperation)> observer;
    std::string readPathEnding;  // empty: reads not armed
    int readCount = 0;           // reads left to fail; 0 with a path: all
    int readError = 0;
};

FaultState& State() {
    static FaultState state;
    return state;
}

}  // namespace

std::atomic<bool> FileFaults::s_armed{false};

// Call with the state's mutex held. Relaxed order is enough because the flag publishes no data;
// the settings are read under the mutex.
void FileFaults::UpdateArmed() {
    FaultState& s = State();
    bool armed = s.writeLimit != 0 || static_cast<bool>(s.observer) || !s.readPathEnding.empty();
    for (const Plan& plan : s.plans) armed = armed || plan.nth != 0;
    s_armed.store(armed, std::memory_order_relaxed);
}

void FileFaults::FailNth(FileOperation operation, int nth, int error) {
    if (operation == FileOperation::Read) return;  // reads are armed by path (FailReads)
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    Plan& plan = s.plans[static_cast<int>(operation)];
    // Arming again restarts the count. With nth 3, two calls pass and the third fails.
    plan = Plan{nth > 0 ? nth : 0, 0, error};
    UpdateArmed();
}

void FileFaults::FailReads(std::string pathEnding, int count, int error) {
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    s.readPathEnding = std::move(pathEnding);
    s.readCount = count < 0 ? 0 : count;
    s.readError = error;
    UpdateArmed();
}

int FileFaults::BeforeReadSlow(const std::string& path) {
    Observe(FileOperation::Read);
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    const std::string& ending = s.readPathEnding;
    if (ending.empty() || path.size() < ending.size() ||
        path.compare(path.size() - ending.size(), ending.size(), ending) != 0)
        return 0;
    const int error = s.readError;
    // With a count of 2, the second match reaches 0 and must clear the path, since 0 with a path
    // means fail every match.
    if (s.readCount > 0 && --s.readCount == 0) s.readPathEnding.clear();
    UpdateArmed();
    return error;
}

void FileFaults::SetObserver(std::function<void(FileOperation)> observer) {
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    s.observer = std::move(observer);
    UpdateArmed();
}

void FileFaults::Observe(FileOperation operation) {
    std::function<void(FileOperation)> observer;
    {
        FaultState& s = State();
        std::lock_guard lock(s.mutex);
        // Copied so that it runs unlocked: the mutex is not recursive, and an observer calling
        // back into this class would deadlock.
        observer = s.observer;
    }
    if (observer) observer(operation);
}

void FileFaults::LimitWriteSize(std::size_t bytes) {
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    s.writeLimit = bytes;
    UpdateArmed();
}

void FileFaults::Reset() {
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    for (Plan& plan : s.plans) plan = Plan{};
    s.writeLimit = 0;
    s.observer = nullptr;
    s.readPathEnding.clear();
    s.readCount = 0;
    UpdateArmed();
}

namespace {
int CheckLocked(FaultState& s, FileOperation operation) {
    if (operation == FileOperation::Read) return 0;
    Plan& plan = s.plans[static_cast<int>(operation)];
    if (plan.nth == 0) return 0;
    if (++plan.seen != plan.nth) return 0;
    const int error = plan.error;
    plan = Plan{};  // one failure per arming
    return error;
}
}  // namespace

int FileFaults::CheckSlow(FileOperation operation) {
    Observe(operation);
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    const int error = CheckLocked(s, operation);
    // CheckLocked may have used up the last armed plan, so the flag may have to drop.
    UpdateArmed();
    return error;
}

int FileFaults::BeforeWriteSlow(std::size_t& bytes) {
    Observe(FileOperation::Write);
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    // Shortens the caller's count in place, even when an error is returned: a limit of 4 turns 10
    // into 4.
    if (s.writeLimit != 0 && bytes > s.writeLimit) bytes = s.writeLimit;
    const int error = CheckLocked(s, FileOperation::Write);
    UpdateArmed();
    return error;
}

}  // namespace platform
