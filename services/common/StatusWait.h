#pragma once
// The timed wait that the managers with an initialization token offer: a token
// of their status enumeration that finishes once the status is final, or,
// when the time runs out first, with the status reached by then (the work
// itself goes on). Five frames pass before the clock starts. The clock is
// real (unscaled) time, so a time scale of 0 does not stop the wait. Main
// thread.

#include <functional>
#include <memory>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "reactive/MorvaneRx.h"
#include "reactive/WaitToken.h"

namespace Morvane::Services {

namespace detail {
template <class Status>
platform::Routine StatusWaitTimeline(std::shared_ptr<RxSystem::WaitToken<Status>> token,
                                     std::function<Status()> current, std::function<bool(Status)> isFinal,
                                     float secondsTimeout) {
    for (int i = 0; i < 5; ++i) co_yield platform::WaitForFrameEnd{};
    const float start = platform::Time::unscaledTime();
    while (true) {
        const Status status = current();
        if (secondsTimeout <= platform::Time::unscaledTime() - start || isFinal(status)) {
            token->SetResult(status);
            co_return;
        }
        co_yield nullptr;
    }
}
}  // namespace detail

// A new token: finished at once when the status is already final, otherwise
// finished by a routine on the dispatcher as described above.
template <class Status>
std::shared_ptr<RxSystem::WaitToken<Status>> WaitStatusWithTimeOut(std::function<Status()> current,
                                                                   std::function<bool(Status)> isFinal,
                                                                   float secondsTimeout) {
    const Status now = current();
    if (isFinal(now)) return RxSystem::WaitToken<Status>::CreateHasResulted(now);
    auto token = RxSystem::WaitToken<Status>::Create();
    RxSystem::MorvaneRx::RunCoroutine(
        detail::StatusWaitTimeline<Status>(token, std::move(current), std::move(isFinal), secondsTimeout));
    return token;
}

}  // namespace Morvane::Services
