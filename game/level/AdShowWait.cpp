/*
 * Runs the time limit behind AdShowWait::Wait. Begin builds the shared state, subscribes to the
 * display events and starts BoundTimeline; from then on the token's answer and the time limit
 * race, and whichever comes first sets finished so the other does nothing.
 */
#include "game/level/AdShowWait.h"

#include "ads/core/AdsManager.h"
#include "ads/formats/appopen/AppOpenAds.h"
#include "ads/formats/interstitial/InterstitialAds.h"
#include "ads/formats/rewarded/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/values/CompositeFormat.h"
#include "reactive/SubscribeExtension.h"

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
    WatchDisplays(state);
    state->routine = host.StartRoutine(BoundTimeline(state, bound));
    return state;
}

void AdShowWait::WatchDisplays(const std::shared_ptr<State>& state) {
    using Morvane::AdsSystem::AdsManager;
    if (!AdsManager::Instance()) return;
    // Weak, because the state owns these subscriptions: a strong pointer in the handler would let
    // the state keep itself alive.
    const std::weak_ptr<State> weak = state;
    auto mark = [weak](const auto&) {
        if (std::shared_ptr<State> s = weak.lock()) s->displayed = true;
    };
    state->displays.push_back(
        Morvane::RxSystem::Subscribe(AdsManager::Interstitial().Events.OnDisplayed, mark));
    state->displays.push_back(Morvane::RxSystem::Subscribe(AdsManager::Rewarded().Events.OnDisplayed, mark));
    state->displays.push_back(Morvane::RxSystem::Subscribe(AdsManager::AppOpen().Events.OnDisplayed, mark));
}

void AdShowWait::End(State& state) {
    state.finished = true;
    for (Morvane::RxSystem::DisposablePtr& d : state.displays)
        if (d) d->Dispose();
    state.displays.clear();
}

bool AdShowWait::Claim(State& state) {
    if (state.finished) return false;
    // Ends the wait before the host is checked, so the subscriptions are released even when a dead
    // host means no callback.
    End(state);
    platform::Behaviour* host = state.host.Lock();
    if (!host) return false;
    host->StopRoutine(state.routine);
    return true;
}

platform::Routine AdShowWait::BoundTimeline(std::shared_ptr<State> state, float bound) {
    // With a bound of 10, 4 s of waiting, a 30 s ad and 6 s more reach the bound: the 30 s are not
    // counted.
    float waited = 0;
    while (true) {
        co_yield nullptr;
        if (state->finished) co_return;
        // A watched ad may take as long as the player likes: only the time
        // without an ad on screen counts toward the bound.
        if (!(state->displayed && IsFullScreenAdShowing())) waited += platform::Time::unscaledDeltaTime();
        if (waited >= bound) break;
    }
    // Must come before the callback: a late token answer then finds finished set and Claim turns
    // it down.
    End(*state);
    platform::Log::Warning(platform::Format(
        "The ad show for {0} has not answered after {1} s: it counts as refused", state->what, bound));
    // Moved out because the token's handler also holds the state and could keep the callback's
    // captures alive.
    std::function<void()> onBound = std::move(state->onBound);
    if (onBound) onBound();
}

}  // namespace LevelSystem
