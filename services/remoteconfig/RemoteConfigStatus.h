#pragma once
// Progress of the remote configuration: the back end's initialization and the
// one fetch of the process. Both only move forward.

#include "services/common/InitStatus.h"

namespace Morvane::RemoteConfigSystem {

using InitStatus = Services::InitStatus;
enum class FetchConfigStatus { NotFetch = 0, Fetching = 1, FetchSuccess = 2, FetchFailed = 3 };

}  // namespace Morvane::RemoteConfigSystem
