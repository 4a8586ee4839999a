#pragma once
// Progress of a manager's initialization, shared by the managers that offer an
// initialization token (backend, remote configuration, analytics): it only
// moves forward, and the token finishes once with InitSuccess or InitFailed.

namespace Morvane::Services {

enum class InitStatus { NotInit = 0, Initing = 1, InitSuccess = 2, InitFailed = 3 };

}  // namespace Morvane::Services
