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
    Plan plans[3];
    std::size_t writeLimit = 0;
};

FaultState& State() {
    static FaultState state;
    return state;
}

}  // namespace

std::atomic<bool> FileFaults::s_armed{false};

void FileFaults::UpdateArmed() {
    FaultState& s = State();
    bool armed = s.writeLimit != 0;
    for (const Plan& plan : s.plans) armed = armed || plan.nth != 0;
    s_armed.store(armed, std::memory_order_relaxed);
}

void FileFaults::FailNth(FileOperation operation, int nth, int error) {
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    Plan& plan = s.plans[static_cast<int>(operation)];
    plan = Plan{nth > 0 ? nth : 0, 0, error};
    UpdateArmed();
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
    UpdateArmed();
}

namespace {
int CheckLocked(FaultState& s, FileOperation operation) {
    Plan& plan = s.plans[static_cast<int>(operation)];
    if (plan.nth == 0) return 0;
    if (++plan.seen != plan.nth) return 0;
    const int error = plan.error;
    plan = Plan{};  // one failure per arming
    return error;
}
}  // namespace

int FileFaults::CheckSlow(FileOperation operation) {
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    const int error = CheckLocked(s, operation);
    UpdateArmed();
    return error;
}

int FileFaults::BeforeWriteSlow(std::size_t& bytes) {
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.writeLimit != 0 && bytes > s.writeLimit) bytes = s.writeLimit;
    const int error = CheckLocked(s, FileOperation::Write);
    UpdateArmed();
    return error;
}

}  // namespace platform
