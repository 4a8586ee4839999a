#include "game/level/AdShowWait.h"

#include "ads/core/AdsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/values/CompositeFormat.h"

namespace LevelSystem {

bool AdShowWait::IsFullScreenAdShowing() {
    return Morvane::AdsSystem::AdsManager::Instance() &&
           Morvane::AdsSystem::AdsManager::IsShowingAnyFullScreenAds();
}

std::shared_ptr<AdShowWait::State> AdShowWait::Begin(platform::Behaviour& host, std::string what, float bound,
                                                     std::function<void()> onBound) {
    auto state = std::make_shared<State>();
    state->host = &host;
    state->what = std::move(what);
    state->onBound = std::move(onBound);
    state->routine = host.StartRoutine(BoundTimeline(state, bound));
    return state;
}

bool AdShowWait::Claim(State& state) {
    if (state.finished) return false;
    state.finished = true;
    platform::Behaviour* host = state.host.Lock();
    if (!host) return false;
    host->StopRoutine(state.routine);
    return true;
}

platform::Routine AdShowWait::BoundTimeline(std::shared_ptr<State> state, float bound) {
    float waited = 0;
    while (true) {
        co_yield nullptr;
        if (state->finished) co_return;
        // A watched ad may take as long as the player likes: only the time
        // without an ad on screen counts toward the bound.
        if (!IsFullScreenAdShowing()) waited += platform::Time::unscaledDeltaTime();
        if (waited >= bound) break;
    }
    state->finished = true;
    platform::Log::Warning(platform::Format(
        "The ad show for {0} has not answered after {1} s: it counts as refused", state->what, bound));
    std::function<void()> onBound = std::move(state->onBound);
    if (onBound) onBound();
}

}  // namespace LevelSystem
