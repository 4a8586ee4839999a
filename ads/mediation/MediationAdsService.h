#pragma once
// The ad network that serves real ads through the ad mediation SDK: banner,
// interstitial, rewarded, app-open and MRec (native ads stay not supported).
//
// It starts the SDK once, for whichever caller comes first (the ads facade
// through ExecuteInitialize, or the start-up sequence through
// InitializeFromExternal); later callers get the same tokens, and their
// callbacks are dropped. When the SDK reports its initialization, the consent
// step asks for or passes on the user's consent, then both tokens finish
// (never faulted, no time limit). Every revenue-paid event of the SDK becomes
// one record on AdsManager::Events().OnAdsPaid.
//
// Threads: the component and its operations on the main thread. The SDK's
// initialized event may arrive on any thread and is handed to the main thread
// before the consent step starts. Revenue events may arrive on any thread; their
// handler never touches the component, only a shared liveness record, so it is
// safe after the component is gone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdsService.h"
#include "ads/mediation/MediationFullScreenAds.h"
#include "ads/mediation/MediationViewAds.h"
#include "platform/sdk/mediation/MediationSdk.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

class MediationAdsService : public AdsService {
public:
    using Configuration = platform::sdk::SdkConfiguration;
    using ConfigurationToken = std::shared_ptr<RxSystem::WaitToken<Configuration>>;
    using InitializedCallback = std::function<void(const Configuration&)>;

    MediationAdsService();
    ~MediationAdsService() override;

    void Fields(platform::FieldVisitor& v) override;
    void OnDestroy() override;

    // Starts the SDK (first call only) and returns the token that finishes with
    // the SDK's configuration after the consent step. The callback runs just
    // before that, on the main thread; a later call logs and drops its callback.
    ConfigurationToken InitializeFromExternal(InitializedCallback callBackWhenInitialized = nullptr);
    // The facade's start: the same start without a callback; finishes with true.
    std::shared_ptr<RxSystem::WaitToken<bool>> ExecuteInitialize() override;
    // The SDK's initialized event, on the main thread: starts the consent step.
    void OnSdkInitializedEvent(Configuration sdkConfiguration, InitializedCallback callBackWhenInitialized);
    // Adds / removes the revenue handler on the SDK's seven revenue-paid events.
    void RegisterSdkPaidEvent();
    void UnRegisterSdkPaidEvent();
    // The ad unit ids the SDK is started with: banner, then interstitial, then
    // rewarded keys, in placement order, as they stand.
    std::vector<std::string> AdUnitIds();

    std::string sdkKey;  // editor data; a secret, never logged
    MediationBannerAdsService* const banner;
    MediationInterstitialAdsService* const interstitial;
    MediationRewardedAdsService* const rewarded;
    MediationAppOpenAdsService* const appOpen;
    MediationMRecAdsService* const mRec;
    ConfigurationToken initializeExternalWt;
    std::shared_ptr<RxSystem::WaitToken<bool>> initializeWt;

    // What the revenue handlers share with the component (any thread).
    struct PaidLife;

private:
    static void OnAdRevenuePaidEvent(const std::shared_ptr<PaidLife>& life, const std::string& adUnitId,
                                     const platform::sdk::AdInfo& adInfo);
    static void UnRegister(PaidLife& life);
    static platform::Routine ConsentStep(Configuration configuration, InitializedCallback callback,
                                         ConfigurationToken externalWt,
                                         std::shared_ptr<RxSystem::WaitToken<bool>> initWt);
    void MarkGone();

    std::shared_ptr<PaidLife> m_paid;
};

}  // namespace Morvane::AdsSystem
