#pragma once
// The headless player's command line.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/values/DateTime.h"

namespace player {

struct PlayerOptions {
    std::string assets;      // assets folder
    std::string dataFolder;  // persistent data folder; empty: the user's data folder
    std::string scene = "Boot";
    bool realClock = false;
    int frameRate = 60;
    std::int64_t maxFrames = 0;  // 0: no limit
    double maxSeconds = 0;       // 0: no limit
    std::string inputScript;
    std::string logLevel = "info";
    std::uint64_t seed = 0;
    std::string reachability = "lan";  // the device's network: none, carrier or lan
    std::string sdkSettings;           // a JSON file of simulated SDK outcomes laid over the engine data's
    // Under the virtual clock the local date and time start here (UTC, the
    // run's time zone) and follow the virtual clock.
    platform::DateTime date = DefaultDate();
    std::int64_t hashEvery = 0;  // a state hash line every this many frames and at the last; 0: none
    std::string recordInput;     // where to write the input the run fed, as an input script
    bool autopilot = false;      // the autopilot plays the game through the input
    int autopilotLose = 0;       // the level whose first attempt the autopilot plays badly; 0: none
    int autopilotLevels = 0;     // the autopilot stops the run once this many levels were won; 0: never

    static platform::DateTime DefaultDate() {
        return platform::DateTime(2026, 1, 1, platform::DateTimeKind::Utc);
    }
};

// Parses the arguments. Returns the options, or an exit code when the program
// should stop: 0 after --help (printed on standard output), 2 for a bad
// argument, with one line naming the flag logged as an error (and kept in
// `message`).
struct ParsedOptions {
    std::optional<PlayerOptions> options;
    int exitCode = 0;
    std::string message;
};
ParsedOptions ParsePlayerOptions(int argc, char** argv);

}  // namespace player
