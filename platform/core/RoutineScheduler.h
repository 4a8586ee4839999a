#pragma once
// Runs step routines: resumes each when its wait is over. Owned by the engine;
// main thread only.
//
// Each routine's wait (its kind, resume time and frame) is copied into the
// scheduler's own entry when the routine yields, and the routine is filed by
// that kind: time waits in min-heaps, the others in lists. A pass takes what
// is due, in start order, and reads a coroutine frame only to resume it (or
// to poll a custom wait), so its cost follows the routines that are due.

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
    // Stopped routines never resume; their frames are destroyed once no pass runs.
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    // Resumes the routines whose frame, time or poll wait is over, in start order.
    void RunFrame();
    void RunFixedStep();
    void RunEndOfFrame();
    // Destroys every routine without resuming it.
    void Clear();

private:
    using WaitKind = Routine::WaitKind;
    // A routine's id is its start number shifted up, with its slot in the low
    // bits: ids sort in start order, and an id finds its slot at once.
    static constexpr int kSlotBits = 24;
    static constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;
    struct Entry {
        Routine::Handle handle;
        std::uint64_t id = 0;  // 0: a free slot
        const Behaviour* owner = nullptr;
        double resumeAt = 0;          // Seconds / Realtime
        std::int64_t yieldFrame = 0;  // NextFrame
        WaitKind wait = WaitKind::None;
        bool live = false;  // neither done nor stopped
    };
    struct TimedWait {
        double at;
        std::uint64_t id;
    };
    // A min-heap of time waits; those of stopped routines are dropped when
    // they come up, or all at once when they are most of it.
    struct TimedHeap {
        std::vector<TimedWait> items;
        std::size_t stale = 0;
        void Push(double at, std::uint64_t id);
        // Moves the ids of waits due at `now` into `due`.
        void TakeDue(double now, std::vector<std::uint64_t>& due);
    };

    std::uint64_t Add(Routine::Handle handle, const Behaviour* owner);
    // The live entry of a routine id, or nullptr.
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    // Resumes until the routine waits on something not yet over, or ends.
    void Drive(std::uint64_t id);
    // Copies the wait just yielded into the routine's entry and files it.
    void File(Entry& e, const Routine::promise_type& p);
    bool PollOver(Routine::promise_type& p) const;
    void Finish(std::uint64_t id);
    void StopHandle(Routine::Handle handle);
    void Kill(Entry& e);
    // Resumes, in start order, the live routines of `due` and empties it
    // (polls are tested at their turn, and filed again while not over).
    void ResumeDue(std::vector<std::uint64_t>& due);
    void EndPass();
    // Resumes the routines of an end-of-frame or fixed-step list.
    void RunListed(std::vector<std::uint64_t>& waiting);
    // Destroys the frames of ended routines and frees their slots.
    void Compact();

    const TimeState& m_time;
    std::vector<Entry> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<std::uint32_t> m_ended;  // slots whose routine ended or was stopped
    TimedHeap m_seconds;
    TimedHeap m_realtime;
    std::vector<std::uint64_t> m_nextFrame;
    std::vector<std::uint64_t> m_polls;
    std::vector<std::uint64_t> m_endOfFrame;
    std::vector<std::uint64_t> m_fixed;
    std::vector<std::uint64_t> m_due;  // reused by the passes
    std::uint64_t m_started = 0;
    std::size_t m_live = 0;
    int m_depth = 0;  // > 0 while routines are being resumed
};

}  // namespace platform
