#pragma once
// The headless player's command line.

#include <cstdint>
#include <optional>
#include <string>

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
};

// Parses the arguments. Returns the options, or an exit code when the program
// should stop (0 after --help, 2 for bad arguments, with a message printed).
struct ParsedOptions {
    std::optional<PlayerOptions> options;
    int exitCode = 0;
};
ParsedOptions ParsePlayerOptions(int argc, char** argv);

}  // namespace player
