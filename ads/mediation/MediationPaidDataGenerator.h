#pragma once
// Turns the mediation SDK's description of a paid ad into the framework's
// revenue record. Any thread.

#include "ads/core/OnAdsPaidData.h"
#include "platform/sdk/mediation/MediationSdk.h"

namespace Morvane::AdsSystem {

class MediationPaidDataGenerator {
public:
    // The mediation platform's id and display name in every record (the
    // analytics catalogue sends the name as "ad_platform").
    static constexpr const char* adsServiceId = "mediation";
    static constexpr const char* adsServiceName = "Mediation";

    static OnAdsPaidData Generator(const platform::sdk::AdInfo& adInfo);
};

}  // namespace Morvane::AdsSystem
