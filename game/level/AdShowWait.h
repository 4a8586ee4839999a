#pragma once
// A bounded wait on a full-screen ad's show token: calls back once with the
// token's result, or, when the token has not answered after
// `maxSecondsWithoutAdShowing` of real time counted only while no full-screen
// ad is on screen, logs one line and calls back with the refused result. An
// ad is on screen once a network reported one displayed since the wait began
// and a full-screen show is still running (the facade counts a show as
// running from the request on, so a request that never answers is bounded). The
// bound runs as a routine on a host behaviour and ends with it: once the host
// is destroyed nothing calls back. A canceled or faulted token counts as
// refused. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "reactive/IDisposable.h"
#include "reactive/WaitToken.h"

namespace LevelSystem {

class AdShowWait {
public:
    // Real seconds an unanswered show may take while no full-screen ad is showing.
    static constexpr float maxSecondsWithoutAdShowing = 10.0f;

    // Waits on `token` for `host`; `what` names the wait in the log line.
    template <class Result>
    static void Wait(platform::Behaviour& host, std::shared_ptr<Morvane::RxSystem::WaitToken<Result>> token,
                     Result refused, std::function<void(Result)> onResult, std::string what,
                     float bound = maxSecondsWithoutAdShowing) {
        if (!token) {
            onResult(refused);
            return;
        }
        std::shared_ptr<State> state =
            Begin(host, std::move(what), bound, [onResult, refused] { onResult(refused); });
        token->OnFinish([state, onResult, refused](Morvane::RxSystem::WaitToken<Result>& t) {
            if (!Claim(*state)) return;
            onResult(t.HasResulted() ? t.Result() : refused);
        });
    }

    // Whether a full-screen show is running now (false without an ads facade).
    static bool IsFullScreenAdShowing();

private:
    struct State {
        platform::Ref<platform::Behaviour> host;
        platform::RoutineHandle routine;
        std::string what;
        std::function<void()> onBound;
        bool finished = false;
        // A network reported a full-screen ad displayed since the wait began.
        bool displayed = false;
        std::vector<Morvane::RxSystem::DisposablePtr> displays;
    };

    static std::shared_ptr<State> Begin(platform::Behaviour& host, std::string what, float bound,
                                        std::function<void()> onBound);
    // True once, while the host lives: the wait ends here and its bound stops.
    static bool Claim(State& state);
    static platform::Routine BoundTimeline(std::shared_ptr<State> state, float bound);
    static void WatchDisplays(const std::shared_ptr<State>& state);
    static void End(State& state);
};

}  // namespace LevelSystem
