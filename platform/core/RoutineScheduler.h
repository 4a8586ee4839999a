#pragma once
// Runs step routines: resumes each when its wait is over. Owned by the engine.

#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Behaviour;
struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : m_time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine (owner may be null) and runs it to its first wait.
    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    // Resumes the routines whose frame, time or poll wait is over.
    void RunFrame();
    void RunFixedStep();
    void RunEndOfFrame();
    // Destroys every routine without resuming it.
    void Clear();

    // Called by a routine that yields an end-of-frame or fixed-step wait, so that
    // those passes are skipped while no routine waits for them.
    void NoteWait(Routine::WaitKind kind) {
        if (kind == Routine::WaitKind::EndOfFrame) ++m_endOfFrameWaits;
        if (kind == Routine::WaitKind::FixedUpdate) ++m_fixedWaits;
    }

private:
    struct Entry {
        Routine::Handle handle;
        std::uint64_t id;
        const Behaviour* owner;
        bool isNested;
    };

    std::size_t Add(Routine::Handle handle, const Behaviour* owner, bool nested);
    // Resumes until the routine waits on something not yet over, or ends.
    void Drive(Routine::Handle handle);
    bool WaitOver(Routine::promise_type& p) const;
    void Finish(Routine::Handle handle);
    void StopHandle(Routine::Handle handle);
    void Compact();
    void RunKind(Routine::WaitKind kind);

    const TimeState& m_time;
    std::vector<Entry> m_entries;  // start order
    std::uint64_t m_nextId = 1;
    int m_depth = 0;       // > 0 while routines are being resumed
    bool m_dirty = false;  // entries ended or stopped since the last compaction
    int m_endOfFrameWaits = 0;
    int m_fixedWaits = 0;
};

}  // namespace platform
