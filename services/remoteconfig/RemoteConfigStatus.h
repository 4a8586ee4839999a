#pragma once
// Progress of the remote configuration: the back end's initialization and the
// one fetch of the process. Both only move forward.

namespace Morvane::RemoteConfigSystem {

enum class InitStatus { NotInit = 0, Initing = 1, InitSuccess = 2, InitFailed = 3 };
enum class FetchConfigStatus { NotFetch = 0, Fetching = 1, FetchSuccess = 2, FetchFailed = 3 };

const char* ToString(InitStatus status);
const char* ToString(FetchConfigStatus status);

}  // namespace Morvane::RemoteConfigSystem
