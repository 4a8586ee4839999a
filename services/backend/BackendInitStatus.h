#pragma once
// Progress of the backend SDK's one dependency check.

#include "services/common/InitStatus.h"

namespace Morvane::BackendSystem {

using InitStatus = Services::InitStatus;

}  // namespace Morvane::BackendSystem
