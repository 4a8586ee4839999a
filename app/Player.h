#pragma once
// The headless player: loads the assets, runs the load-time hooks and the first
// scene, and runs frames until a frame or time limit, the end of the input
// script, or a quit request. Its last line, at every log level and after the
// objects' teardown, says how the run stopped and how many errors and warnings
// it logged, and names the scene it stopped in. The exit status says whether
// the session could start, and whether it stopped stuck: the game waited on one
// thing for two minutes of unscaled time with no scene load (the watchdog).

#include <cstdint>
#include <ostream>
#include <string>

#include "app/PlayerOptions.h"

namespace player {

enum ExitCode { kExitOk = 0, kExitBadArguments = 2, kExitBadAssets = 3, kExitStuck = 4 };

// Runs a whole session; returns the process exit status. What the player
// prints on standard output (the state hash lines) goes to `out`.
int RunPlayer(const PlayerOptions& options);
int RunPlayer(const PlayerOptions& options, std::ostream& out);

// The stop line: "Player: stopped after N frames (reason) in scene "S", errors: E, warnings: W"
// (errors count the exceptions too; the counts include lines below the log level).
std::string StopLine(std::int64_t frames, const std::string& reason, const std::string& scene,
                     long long errors, long long warnings);

}  // namespace player
