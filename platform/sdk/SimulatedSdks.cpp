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
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        SimulatedSdk* target = nullptr;
        for (SimulatedSdk* sdk : All())
            if (sdk->sdkName() == it.key()) target = sdk;
        if (!target) throw std::invalid_argument("unknown simulated SDK \"" + it.key() + "\"");
        target->ApplySettings(it.value());
    }
}

}  // namespace platform::sdk
