#pragma once
// The headless player: loads the assets, runs the load-time hooks and the first
// scene, and runs frames until a frame or time limit, the end of the input
// script, or a quit request.

#include "app/PlayerOptions.h"

namespace player {

enum ExitCode { kExitOk = 0, kExitBadArguments = 2, kExitBadAssets = 3 };

// Runs a whole session; returns the process exit status.
int RunPlayer(const PlayerOptions& options);

}  // namespace player
