/*
 * Hooks a callback on the ads facade for each event and result, so no method here waits for an ad.
 * Start registers with AdsManager itself, while the show methods hang their callback on the token
 * that Show returns. The lambdas capture nothing, so they touch no field of the component when
 * they run later.
 */
#include "ads/sample/TestAdsSystem.h"

#include <string>

#include "ads/core/AdsManager.h"
#include "platform/core/Log.h"

namespace Morvane::AdsSystem::Demo {

namespace {
const char* Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void TestAdsSystem::Start() {
    // Instance() is read when the callback runs, not when it is registered, so the log shows the
    // state at that moment.
    AdsManager::OnHasInstance([] {
        platform::Log::Info(std::string("AdsManager On Has Instance: ") + Flag(AdsManager::Instance()));
    });
    AdsManager::OnInitialized([] {
        platform::Log::Info(std::string("AdsManager On Initialized: ") + Flag(AdsManager::IsInitialized()));
    });
}

void TestAdsSystem::ShowInter() {
    AdsManager::Interstitial().Show()->OnFinish([](RxSystem::WaitToken<ShowInterstitialResult>& t) {
        platform::Log::Info(std::string("Show inter: ") + ToString(t.Result()));
    });
}

void TestAdsSystem::ShowRewarded() {
    AdsManager::Rewarded().Show()->OnFinish([](RxSystem::WaitToken<ShowRewardedResult>& t) {
        platform::Log::Info(std::string("Show rewarded: ") + ToString(t.Result()));
    });
}

void TestAdsSystem::ShowAppOpen() {
    AdsManager::AppOpen().Show()->OnFinish([](RxSystem::WaitToken<ShowAppOpenResult>& t) {
        platform::Log::Info(std::string("Show AppOpen: ") + ToString(t.Result()));
    });
}

void TestAdsSystem::ShowBanner() {
    AdsManager::Banner().Show()->OnFinish([](RxSystem::WaitToken<ShowBannerResult>& t) {
        platform::Log::Info(std::string("Show banner: ") + ToString(t.Result()));
    });
}

// Nothing is logged here, as no result is read from HideAll.
void TestAdsSystem::HideAllBanner() {
    AdsManager::Banner().HideAll();
}

void TestBase::Start() {
    platform::Log::Info(std::string("message: ") + Message());
}

}  // namespace Morvane::AdsSystem::Demo
