#pragma once
// A custom selection rule of a format manager; when set it replaces the
// built-in selection. Returns a ready placement of some network, or nothing,
// loading what it sees fit. Main thread.

#include <optional>
#include <string>

#include "ads/core/AdsReadyData.h"
#include "platform/core/Behaviour.h"

namespace Morvane::AdsSystem {

class AdsSelector : public platform::Behaviour {
public:
    virtual std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot() = 0;
    virtual std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(const std::string& placementName) = 0;
};

}  // namespace Morvane::AdsSystem
