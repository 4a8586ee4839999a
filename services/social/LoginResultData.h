#pragma once
// The outcome of a social login: success, the SDK's login result when there
// is one, or a text of the manager's own. A plain value.

#include <optional>
#include <string>

#include "platform/sdk/social/SocialSdk.h"

namespace Morvane::SocialSystem {

class LoginResultData {
public:
    LoginResultData(bool success, std::optional<platform::sdk::LoginResult> sdkResult)
        : Success(success), result(std::move(sdkResult)) {}
    LoginResultData(bool success, std::string error) : Success(success), customError(std::move(error)) {}

    bool Success = false;
    std::optional<platform::sdk::LoginResult> result;
    std::string customError;

    // The SDK result's error text when a result is held, else the custom error.
    const std::string& Error() const { return result ? result->error : customError; }
};

}  // namespace Morvane::SocialSystem
