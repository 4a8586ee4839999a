#pragma once
// The base of the load-failed and display-failed records: the network's
// error code (absent when it gives none) and message.

#include <optional>
#include <string>

#include "ads/core/AdsCellEventDataBase.h"

namespace Morvane::AdsSystem::Core {

class AdsCellEventErrorDataBase : public AdsCellEventDataBase {
public:
    AdsCellEventErrorDataBase() = default;
    AdsCellEventErrorDataBase(platform::Ref<AdsService> adsService, AdsPlacement adsPlacement,
                              OptionalAdsParameters parameters, std::optional<int> errorCode,
                              std::string errorMessage)
        : AdsCellEventDataBase(adsService, std::move(adsPlacement), std::move(parameters)),
          errorCode(errorCode),
          errorMessage(std::move(errorMessage)) {}

    std::optional<int> errorCode;
    std::string errorMessage;
};

}  // namespace Morvane::AdsSystem::Core
