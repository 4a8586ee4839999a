/*
 * Records in the promise what a routine waits for, then suspends it. Each overload sets the wait
 * kind and whatever is needed to test it, such as a frame number, a time or a child handle.
 * Resuming is left to the code that reads these fields.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace platform {

using P = Routine::promise_type;

std::suspend_always P::yield_value(std::nullptr_t) {
    return yield_value(WaitForNextFrame{});
}

std::suspend_always P::yield_value(WaitForNextFrame) {
    wait = WaitKind::NextFrame;
    yieldFrame = Time::state().frameCount;
    return {};
}

std::suspend_always P::yield_value(WaitForFrameEnd) {
    wait = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always P::yield_value(WaitForFixedStep) {
    wait = WaitKind::FixedUpdate;
    return {};
}

std::suspend_always P::yield_value(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    // An absolute time: 2.5 seconds yielded at time 10 gives 12.5.
    resumeAt = Time::state().time + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always P::yield_value(WaitForRealSeconds w) {
    wait = WaitKind::Realtime;
    resumeAt = Time::state().realtimeSinceStartup + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always P::yield_value(WaitUntil w) {
    wait = WaitKind::Poll;
    // The poll function is true while still waiting, so the predicate is inverted here, whereas
    // WaitWhile passes its own unchanged.
    poll = [pred = std::move(w.predicate)] { return !pred(); };
    return {};
}

std::suspend_always P::yield_value(WaitWhile w) {
    wait = WaitKind::Poll;
    poll = std::move(w.predicate);
    return {};
}

std::suspend_always P::yield_value(std::shared_ptr<CustomWait> w) {
    wait = WaitKind::Poll;
    custom = std::move(w);
    return {};
}

std::suspend_always P::yield_value(Routine n) {
    wait = WaitKind::Nested;
    // Taking the handle out keeps the parameter's destructor from destroying the child's frame.
    nested = n.Release();
    return {};
}

}  // namespace platform
