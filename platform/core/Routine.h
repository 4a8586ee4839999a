#pragma once
// Step routines: C++20 coroutines that the engine resumes frame by frame.
//
//   platform::Routine Blink(float seconds) {      // parameters by value
//       co_yield platform::WaitForSeconds{seconds};
//       co_yield nullptr;                         // next frame
//   }
//
// A routine is started with Behaviour::StartRoutine (or Engine::StartRoutine):
// it runs to its first wait before the call returns. The scheduler owns the
// frame from then on and destroys it when it ends or is stopped.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Ref.h"

namespace platform {

class Behaviour;
class RoutineScheduler;

// Waits a routine can yield.
struct WaitForNextFrame {};
struct WaitForFrameEnd {};
struct WaitForFixedStep {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForRealSeconds {
    float seconds;
};
// Resumes once the predicate is true (polled at once, then once a frame).
struct WaitUntil {
    std::function<bool()> predicate;
};
// Resumes once the predicate is false.
struct WaitWhile {
    std::function<bool()> predicate;
};
// A custom wait: polled at once when yielded, then once a frame until
// keepWaiting() is false. Yield it as a shared_ptr, which keeps it alive.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool keepWaiting() = 0;
};

// Identifies a started routine; stopping a finished routine does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : std::uint8_t {
        None,  // just started or resumed: runs on
        NextFrame,
        EndOfFrame,
        FixedUpdate,
        Seconds,
        Realtime,
        Poll,    // predicate or custom wait, polled once a frame
        Nested,  // waits for a nested routine to end
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        bool done = false;
        bool stopped = false;
        double resumeAt = 0;          // time for Seconds/Realtime
        std::int64_t yieldFrame = 0;  // frame in which NextFrame was yielded
        std::function<bool()> poll;   // true while still waiting
        std::shared_ptr<CustomWait> custom;
        Handle nested;  // child routine being waited for
        Handle parent;  // routine waiting for this one
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t);
        std::suspend_always yield_value(WaitForNextFrame);
        std::suspend_always yield_value(WaitForFrameEnd);
        std::suspend_always yield_value(WaitForFixedStep);
        std::suspend_always yield_value(WaitForSeconds w);
        std::suspend_always yield_value(WaitForRealSeconds w);
        std::suspend_always yield_value(WaitUntil w);
        std::suspend_always yield_value(WaitWhile w);
        std::suspend_always yield_value(std::shared_ptr<CustomWait> w);
        // Runs the nested routine to its first wait; this one resumes when it ends.
        std::suspend_always yield_value(Routine nested);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool IsValid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

}  // namespace platform
