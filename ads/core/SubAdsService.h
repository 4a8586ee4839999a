#pragma once
// The base of one network's service for one format. Owned by its network
// (AdsService), which sets the back-link when it initializes. Main thread.

#include "platform/core/Ref.h"

namespace Morvane::AdsSystem {

class AdsService;

class SubAdsService {
public:
    virtual ~SubAdsService() = default;
    // Loads every placement of this format on this network that is not ready.
    virtual void LoadAllPlacementNotReady() = 0;

    // The network this service belongs to; empty until AdsService::Initialize.
    platform::Ref<AdsService> adsService;
};

}  // namespace Morvane::AdsSystem
