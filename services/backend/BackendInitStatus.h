#pragma once
// Progress of the backend SDK's one dependency check.

namespace Morvane::BackendSystem {

enum class InitStatus { NotInit = 0, Initing = 1, InitSuccess = 2, InitFailed = 3 };

// "NotInit", "Initing", "InitSuccess", "InitFailed".
const char* ToString(InitStatus status);

}  // namespace Morvane::BackendSystem
