/*
 * Runs two polling routines that each end in an app-open Show call, one begun by Start and one by
 * a return from pause. Each routine's handle sits in a field, and a valid handle stands for an
 * attempt in progress: the pause handler stops attempts through it, and a routine clears its own
 * handle on the way out. Awake settles which instance survives, and Start relies on that. The
 * launch attempt waits for a ready ad, while the resume attempt waits only for other full-screen
 * ads to end and does not ask about readiness.
 */
#include "ads/autoshow/AutoShowAppOpenAds.h"

#include "ads/core/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Morvane::AdsSystem {

void AutoShowAppOpenAds::Fields(platform::FieldVisitor& v) {
    v("showWhenOpenApp", showWhenOpenApp);
    v("showWhenOpenAppTimeout", showWhenOpenAppTimeout);
    v("showEveryTimeResumeApp", showEveryTimeResumeApp);
}

void AutoShowAppOpenAds::Awake() {
    if (s_instance && s_instance != this) {
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    s_instance = this;
    platform::Engine::Require().KeepAcrossSceneLoads(gameObject());
}

void AutoShowAppOpenAds::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the pointer to the surviving instance.
    if (s_instance == this) s_instance = nullptr;
}

void AutoShowAppOpenAds::Start() {
    // Keeps a duplicate that has already asked for its own destruction from starting a launch
    // attempt.
    if (s_instance != this || !showWhenOpenApp) return;
    checkAndShowAdsWhenOpenAppCr = StartRoutine(CheckAndShowAdsWhenOpenApp());
}

void AutoShowAppOpenAds::OnApplicationPause(bool paused) {
    if (paused) {
        // With resume showing on, the resume attempt takes the launch attempt's place.
        if (showEveryTimeResumeApp && checkAndShowAdsWhenOpenAppCr.IsValid()) {
            StopRoutine(checkAndShowAdsWhenOpenAppCr);
            checkAndShowAdsWhenOpenAppCr = {};
        }
        StopResumeAttempt();
        return;
    }
    if (!showEveryTimeResumeApp) return;
    // Two resumes without a pause between them would otherwise overwrite the handle of a running
    // routine, which could then no longer be stopped.
    StopResumeAttempt();
    checkAndShowAdsEveryTimeResumeAppCr = StartRoutine(CheckAndShowAdsEveryTimeResumeApp());
}

void AutoShowAppOpenAds::StopResumeAttempt() {
    if (!checkAndShowAdsEveryTimeResumeAppCr.IsValid()) return;
    StopRoutine(checkAndShowAdsEveryTimeResumeAppCr);
    checkAndShowAdsEveryTimeResumeAppCr = {};
}

platform::Routine AutoShowAppOpenAds::CheckAndShowAdsWhenOpenApp() {
    const float start = platform::Time::realtimeSinceStartup();
    while (true) {
        if (AdsManager::Instance() && AdsManager::AppOpen().IsAnyReady()) {
            // Cleared before Show, so a pause that arrives while the ad is up finds no launch
            // attempt to stop.
            checkAndShowAdsWhenOpenAppCr = {};
            AdsManager::AppOpen().Show();
            co_return;
        }
        // Tested after readiness, so the last poll can still show an ad, and a time-out of 0 still
        // gets one check. With 10, a poll at exactly 10 s goes on waiting and the next one, about
        // 0.5 s later, gives up.
        if (platform::Time::realtimeSinceStartup() - start > showWhenOpenAppTimeout) {
            platform::Log::Info("Auto Show AppOpenAds When Open App Timeout");
            checkAndShowAdsWhenOpenAppCr = {};
            co_return;
        }
        co_yield platform::WaitForRealSeconds{0.5f};
    }
}

platform::Routine AutoShowAppOpenAds::CheckAndShowAdsEveryTimeResumeApp() {
    while (true) {
        // Without a facade there is no ad to ask for.
        if (!AdsManager::Instance()) {
            checkAndShowAdsEveryTimeResumeAppCr = {};
            co_return;
        }
        if (!AdsManager::IsShowingAnyFullScreenAds()) {
            checkAndShowAdsEveryTimeResumeAppCr = {};
            AdsManager::AppOpen().Show();
            co_return;
        }
        co_yield platform::WaitForRealSeconds{0.25f};
    }
}

}  // namespace Morvane::AdsSystem
