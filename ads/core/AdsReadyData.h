#pragma once
// The selection result: the network with a ready ad and the placement name.

#include <string>

#include "platform/core/Ref.h"

namespace Morvane::AdsSystem {

class AdsService;

class AdsReadyData {
public:
    AdsReadyData() = default;
    AdsReadyData(platform::Ref<AdsService> adsService, std::string placementName)
        : adsService(adsService), placementName(std::move(placementName)) {}

    // The network's serviceId; empty when the network is gone. Main thread.
    std::string AdsServiceId() const;

    platform::Ref<AdsService> adsService;
    std::string placementName;
};

}  // namespace Morvane::AdsSystem
