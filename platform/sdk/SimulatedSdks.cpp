/*
 * Treats the simulated SDKs as one set, for resetting and for settings. ParseSettings turns text
 * into a record, ApplySettings passes each entry to the SDK of that name, and CheckSettings
 * applies settings for real and then wipes them with ResetAll. The list from All drives both the
 * reset and the name lookup.
 */
#include "platform/sdk/SimulatedSdks.h"

#include "platform/sdk/analytics/SimulatedAnalyticsSdk.h"
#include "platform/sdk/attribution/SimulatedAttributionSdk.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "platform/sdk/engineanalytics/SimulatedEngineAnalyticsModule.h"
#include "platform/sdk/mediation/SimulatedMediationSdk.h"
#include "platform/sdk/push/SimulatedPushMessagingSdk.h"
#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"
#include "platform/sdk/review/SimulatedReviewManager.h"
#include "platform/sdk/social/SimulatedSocialSdk.h"
#include "platform/sdk/store/SimulatedStoreSdk.h"

namespace platform::sdk {

// An SDK left out of this list cannot be configured by name and is not reset. A new one also needs
// its own Install line in ResetAll.
std::vector<SimulatedSdk*> SimulatedSdks::All() {
    return {&SimulatedBackendSdk::Get(),
            &SimulatedPushMessagingSdk::Get(),
            &SimulatedRemoteConfigSdk::Get(),
            &SimulatedAnalyticsSdk::Get(),
            &SimulatedEngineAnalyticsModule::Get(),
            &SimulatedAttributionSdk::Get(),
            &SimulatedSocialSdk::Get(),
            &SimulatedStoreSdk::Get(),
            &SimulatedReviewManager::Get(),
            &SimulatedMediationSdk::Get()};
}

void SimulatedSdks::ResetAll() {
    // Comes first, so that an answer still queued from before does not run into SDKs that have
    // already been reset.
    ClearFrameDeliveries();
    for (SimulatedSdk* sdk : All()) sdk->Reset();
    BackendSdk::Install(nullptr);
    PushMessagingSdk::Install(nullptr);
    RemoteConfigSdk::Install(nullptr);
    AnalyticsSdk::Install(nullptr);
    EngineAnalyticsModule::Install(nullptr);
    AttributionSdk::Install(nullptr);
    SocialSdk::Install(nullptr);
    StoreSdk::Install(nullptr);
    ReviewManager::Install(nullptr);
    MediationSdk::Install(nullptr);
}

void SimulatedSdks::ApplySettings(const nlohmann::json& settings) {
    if (!settings.is_object()) throw std::invalid_argument("the simulated SDK settings must be a record");
    // The JSON library keeps record keys sorted, so entries apply in name order, not in the order
    // of the text: when "backend" is bad, "analytics" has already been applied by the time this
    // throws.
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        SimulatedSdk* target = nullptr;
        for (SimulatedSdk* sdk : All())
            if (sdk->sdkName() == it.key()) target = sdk;
        if (!target) throw std::invalid_argument("unknown simulated SDK \"" + it.key() + "\"");
        target->ApplySettings(it.value());
    }
}

void SimulatedSdks::CheckSettings(const nlohmann::json& settings) {
    try {
        ApplySettings(settings);
    } catch (...) {
        // Entries before the bad one may have taken effect, so the failure path resets as well
        // before passing the same exception on.
        ResetAll();
        throw;
    }
    ResetAll();
}

bool SimulatedSdks::ParseSettings(std::string_view text, nlohmann::json& settings, std::string* error) {
    // Depth outside strings, counted before parsing: the parser and every copy
    // of the result recurse once per level.
    int depth = 0;
    // Brackets inside a text must not count. In "a\"{" the backslash marks the next quote as
    // escaped, so the text is still open at the brace and the depth stays the same.
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The 32nd nested level passes and the 33rd is refused as soon as it opens.
            if (++depth > kMaxSettingsDepth) {
                if (error) *error = "nested deeper than " + std::to_string(kMaxSettingsDepth) + " levels";
                return false;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // next.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    if (!parsed.is_object()) {
        if (error) *error = "not a JSON record";
        return false;
    }
    // Written only on success, so the caller's `settings` keeps its old content after each false
    // return.
    settings = std::move(parsed);
    return true;
}

}  // namespace platform::sdk
