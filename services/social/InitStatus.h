#pragma once
// Progress of the social SDK's initialization.

namespace Morvane::SocialSystem {

enum class InitStatus { WaitInit = 0, Initializing = 1, InitSuccess = 2, InitFailed = 3 };

// "WaitInit", "Initializing", "InitSuccess", "InitFailed".
const char* InitStatusName(InitStatus status);

}  // namespace Morvane::SocialSystem
