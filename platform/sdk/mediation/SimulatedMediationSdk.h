#pragma once
// The simulated ad mediation SDK.
//
// Calls (recorded by these names, with their arguments): "SetSdkKey" (the key
// as a secret), "InitializeSdk" (the unit ids; its call script: Ok, with an
// optional value "unknown", "applies" or "doesNotApply" for the consent-dialog
// state, raises the initialized event as delivered; Never: no event),
// "SetHasUserConsent", "LoadInterstitial", "ShowInterstitial",
// "LoadRewardedAd", "ShowRewardedAd", "LoadAppOpenAd", "ShowAppOpenAd",
// "CreateBanner", "ShowBanner", "HideBanner", "CreateMRec", "ShowMRec",
// "HideMRec" (the unit id, and the position's name for the two creates) and
// "ShowMediationDebugger". A call scripted to Throw throws at the call.
//
// Loads (and the two creates) and full-screen shows answer as the unit's next
// scripted outcome says (ScriptLoad, ScriptShow; then the standing default),
// delivered as that outcome's delivery says. A displayed ad and an opened view
// also raise the format's revenue-paid event. Showing and hiding a view
// answers with the expanded / collapsed event as the call script of
// "ShowBanner" etc. delivers it (Never: no event). An ad call made before the
// SDK has initialized is logged and carried out all the same.
//
// Settings: {"consentDialogState": "applies", "networkName": "...",
//   "revenue": 0.002, "load": {load script}, "show": {show script},
//   "adUnits": {"unit id": {"load": [scripts], "show": [scripts]}}} where a
// load script is {"outcome": "loaded"|"loadFailed"|"never", "code": 204,
// "message": "...", "delivery": ...} and a show script has the outcome
// "displayedThenHidden"|"rewardThenHidden"|"hiddenThenReward"|"displayFailed"|"never".

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "platform/sdk/SimulatedSdk.h"
#include "platform/sdk/mediation/MediationSdk.h"

namespace platform::sdk {

enum class AdLoadOutcome { Loaded, LoadFailed, Never };
struct AdLoadScript {
    AdLoadOutcome outcome = AdLoadOutcome::Loaded;
    int errorCode = 204;
    std::string errorMessage = "No Fill";
    Delivery delivery;

    static AdLoadScript Loaded(Delivery delivery = {}) {
        return {AdLoadOutcome::Loaded, 204, "No Fill", delivery};
    }
    static AdLoadScript Failed(int code, std::string message, Delivery delivery = {}) {
        return {AdLoadOutcome::LoadFailed, code, std::move(message), delivery};
    }
    static AdLoadScript Never() { return {AdLoadOutcome::Never, 204, "No Fill", {}}; }
};

enum class AdShowOutcome { DisplayedThenHidden, RewardThenHidden, HiddenThenReward, DisplayFailed, Never };
struct AdShowScript {
    AdShowOutcome outcome = AdShowOutcome::DisplayedThenHidden;
    int errorCode = -23;
    std::string errorMessage = "Ad display failed";
    Delivery delivery;

    static AdShowScript Of(AdShowOutcome outcome, Delivery delivery = {}) {
        return {outcome, -23, "Ad display failed", delivery};
    }
    static AdShowScript Failed(int code, std::string message, Delivery delivery = {}) {
        return {AdShowOutcome::DisplayFailed, code, std::move(message), delivery};
    }
};

// A banner or MRec view as the SDK holds it.
struct AdViewState {
    AdViewPosition position = AdViewPosition::BottomCenter;
    bool visible = false;
    int creations = 0;
};

class SimulatedMediationSdk final : public MediationSdk, public SimulatedSdk {
public:
    SimulatedMediationSdk()
        : SimulatedSdk("mediation",
                       {"SetSdkKey", "InitializeSdk", "IsInitialized", "SetHasUserConsent",
                        "LoadInterstitial", "ShowInterstitial", "LoadRewardedAd", "ShowRewardedAd",
                        "LoadAppOpenAd", "ShowAppOpenAd", "CreateBanner", "ShowBanner", "HideBanner",
                        "CreateMRec", "ShowMRec", "HideMRec", "ShowMediationDebugger"},
                       {"consentDialogState", "networkName", "revenue", "load", "show", "adUnits"}) {}
    static SimulatedMediationSdk& Get();

    MediationSdkEvents& Events() override { return m_delivered->events; }
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk(const std::vector<std::string>& adUnitIds) override;
    bool IsInitialized() override;
    void SetHasUserConsent(bool hasUserConsent) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    void LoadAppOpenAd(const std::string& adUnitId) override;
    void ShowAppOpenAd(const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void CreateMRec(const std::string& adUnitId, AdViewPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;
    void ShowMediationDebugger() override;

    // The next load (or create) of that unit answers so; then the next one queued.
    void ScriptLoad(const std::string& adUnitId, AdLoadScript script);
    void ScriptShow(const std::string& adUnitId, AdShowScript script);
    // The answer of a unit whose queue is empty.
    void SetDefaultLoad(AdLoadScript script);
    void SetDefaultShow(AdShowScript script);
    // The consent-dialog state that an initialization reports unless its script gives one.
    void SetConsentDialogState(ConsentDialogState state);
    void SetNetworkName(std::string name);
    void SetRevenue(double revenue);

    // Raises a revenue-paid event of one of the seven formats ("BANNER",
    // "INTER", "REWARDED", "APPOPEN", "MREC", "CROSS_PROMO",
    // "REWARDED_INTER") as delivered.
    void SimulateRevenuePaid(const std::string& adFormat, const std::string& adUnitId, double revenue,
                             Delivery delivery = {});

    std::optional<bool> hasUserConsent() const;
    bool sdkKeyIsSet() const;
    bool KeyEquals(const std::string& key) const;
    std::optional<AdViewState> BannerView(const std::string& adUnitId) const;
    std::optional<AdViewState> MRecView(const std::string& adUnitId) const;
    int debuggerShown() const;

protected:
    void Configure(const nlohmann::json& settings) override;
    void ResetState() override;

private:
    enum class Format { Interstitial, Rewarded, AppOpen, Banner, MRec };
    void LoadFullScreen(Format format, const char* call, const std::string& adUnitId);
    void ShowFullScreen(Format format, const char* call, const std::string& adUnitId);
    void CreateView(Format format, const char* call, const std::string& adUnitId, AdViewPosition position);
    void SetViewVisible(Format format, const char* call, const std::string& adUnitId, bool visible);
    void WarnIfNotInitialized(const char* call);
    // Answers a load (or create) of the unit with its next load script on that format's events.
    template <class FormatEvents>
    void AnswerLoad(FormatEvents& events, Format format, const std::string& adUnitId);
    AdLoadScript NextLoad(const std::string& adUnitId);
    AdShowScript NextShow(const std::string& adUnitId);
    AdInfo Info(Format format, const std::string& adUnitId) const;
    FullScreenAdSdkEvents& FullScreenEvents(Format format);
    ViewAdSdkEvents& ViewEvents(Format format);

    // What an answer delivered later (on a worker or a later frame) reaches:
    // shared with the delivery, so that it stays valid when the SDK was
    // replaced (MediationSdk::Install) and released before the answer runs.
    struct Delivered {
        MediationSdkEvents events;
        std::atomic<bool> initialized{false};
    };
    const std::shared_ptr<Delivered> m_delivered = std::make_shared<Delivered>();
    // A part of m_delivered (an event or a format's events), sharing its ownership.
    template <class Part>
    std::shared_ptr<Part> Hold(Part& part) const {
        return std::shared_ptr<Part>(m_delivered, &part);
    }
    std::optional<bool> m_hasUserConsent;
    std::string m_sdkKey;  // never logged
    bool m_keySet = false;
    ConsentDialogState m_consentState = ConsentDialogState::Unknown;
    std::string m_networkName = "Simulated Network";
    double m_revenue = 0.001;
    int m_debuggerShown = 0;
    AdLoadScript m_defaultLoad;
    AdShowScript m_defaultShow;
    std::map<std::string, std::deque<AdLoadScript>> m_loads;
    std::map<std::string, std::deque<AdShowScript>> m_shows;
    std::map<std::string, AdViewState> m_banners;
    std::map<std::string, AdViewState> m_mRecs;
};

}  // namespace platform::sdk
