#pragma once
// Tries an app-open ad at launch (checking every 0.5 s of real time until one
// is ready or the time-out passes) and at every resume (once no full-screen ad
// is showing, checked every 0.25 s, no time limit). One per process, kept
// across scene loads; a second instance destroys its object. The app-open
// manager's conditions decide whether the ad really shows. Main thread.

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace Morvane::AdsSystem {

class AutoShowAppOpenAds : public platform::Behaviour {
public:
    bool showWhenOpenApp = true;
    float showWhenOpenAppTimeout = 10;  // seconds of real time
    bool showEveryTimeResumeApp = true;

    platform::RoutineHandle checkAndShowAdsWhenOpenAppCr;
    platform::RoutineHandle checkAndShowAdsEveryTimeResumeAppCr;

    static AutoShowAppOpenAds* Instance() { return s_instance; }

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    platform::Routine CheckAndShowAdsWhenOpenApp();
    platform::Routine CheckAndShowAdsEveryTimeResumeApp();
    void StopResumeAttempt();

    static inline AutoShowAppOpenAds* s_instance = nullptr;
};

}  // namespace Morvane::AdsSystem
