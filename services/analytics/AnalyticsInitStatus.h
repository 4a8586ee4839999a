#pragma once
// Progress of the analytics manager's initialization.

#include "services/common/InitStatus.h"

namespace Morvane::AnalyticsSystem {

using InitStatus = Services::InitStatus;

}  // namespace Morvane::AnalyticsSystem
