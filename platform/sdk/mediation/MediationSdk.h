#pragma once
// The ad mediation SDK: its key, its initialization with the ad unit ids and
// the initialized event that carries the consent-dialog state, the user's
// consent, load and show of the full-screen formats, banner and MRec views at
// screen positions, the per-format ad events, the revenue-paid events of seven
// formats, and its debugging screen.
//
// Threads: calls come from the main thread. Events may arrive on any thread
// (see SdkEvent); an event reports every ad unit of its format, so a handler
// compares the unit id itself.

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/mediation/SdkEvent.h"

namespace platform::sdk {

enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
const char* ToString(ConsentDialogState state);

// What the SDK reports when it has initialized.
struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    bool operator==(const SdkConfiguration&) const = default;
};

// One ad as the SDK describes it.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "BANNER", "INTER", "REWARDED", "APPOPEN", "MREC", ...
    std::string networkName;  // the network that served the ad
    double revenue = 0;       // in USD
};

struct ErrorInfo {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
const char* ToString(AdViewPosition position);

using AdUnitEvent = SdkEvent<std::string, AdInfo>;
using AdUnitErrorEvent = SdkEvent<std::string, ErrorInfo>;

struct FullScreenAdSdkEvents {
    AdUnitEvent onAdLoadedEvent;
    AdUnitErrorEvent onAdLoadFailedEvent;
    AdUnitEvent onAdDisplayedEvent;
    SdkEvent<std::string, ErrorInfo, AdInfo> onAdDisplayFailedEvent;
    SdkEvent<std::string, Reward, AdInfo> onAdReceivedRewardEvent;  // rewarded ads only
    AdUnitEvent onAdHiddenEvent;
    AdUnitEvent onAdRevenuePaidEvent;
};

struct ViewAdSdkEvents {
    AdUnitEvent onAdLoadedEvent;
    AdUnitErrorEvent onAdLoadFailedEvent;
    AdUnitEvent onAdExpandedEvent;   // the view opened
    AdUnitEvent onAdCollapsedEvent;  // the view closed
    AdUnitEvent onAdRevenuePaidEvent;
};

struct MediationSdkEvents {
    SdkEvent<SdkConfiguration> onSdkInitializedEvent;
    FullScreenAdSdkEvents interstitial;
    FullScreenAdSdkEvents rewarded;
    FullScreenAdSdkEvents appOpen;
    ViewAdSdkEvents banner;
    ViewAdSdkEvents mRec;
    AdUnitEvent crossPromoRevenuePaidEvent;
    AdUnitEvent rewardedInterstitialRevenuePaidEvent;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;
    virtual MediationSdkEvents& Events() = 0;

    // The key is a secret: kept by the SDK, never written to a log.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // The initialized event follows.
    virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;
    virtual bool IsInitialized() = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId) = 0;

    // Creates and loads the view at that position (loaded or load-failed event).
    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;

    virtual void ShowMediationDebugger() = 0;

    // The installed SDK (the simulated one unless another was installed); a
    // reference stays valid until the next Install.
    static MediationSdk& Instance();
    // The same, for holders that keep it beyond one call: a shared_ptr keeps it
    // alive past a later Install, a weak_ptr of it tells when it is gone.
    static std::shared_ptr<MediationSdk> Shared();
    static void Install(std::shared_ptr<MediationSdk> sdk);
};

}  // namespace platform::sdk
