#pragma once
// Progress of the analytics manager's initialization.

namespace Morvane::AnalyticsSystem {

enum class InitStatus { NotInit = 0, Initing = 1, InitSuccess = 2, InitFailed = 3 };

// "NotInit", "Initing", "InitSuccess", "InitFailed".
const char* ToString(InitStatus status);

}  // namespace Morvane::AnalyticsSystem
