#include "app/PlayerOptions.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#ifndef MORVANE_SOURCE_ASSETS
#define MORVANE_SOURCE_ASSETS "assets"
#endif

namespace player {

ParsedOptions ParsePlayerOptions(int argc, char** argv) {
    PlayerOptions o;
    // The repository's assets, unless run from a folder that has its own.
    o.assets = std::filesystem::is_directory("assets/scenes") ? "assets" : MORVANE_SOURCE_ASSETS;
    CLI::App app{"Headless player: loads the assets and plays the first scene frame by frame."};
    app.add_option("--assets", o.assets, "Assets folder (scenes/ and resources/)")->capture_default_str();
    app.add_option("--data", o.dataFolder, "Persistent data folder (default: the user's data folder)");
    app.add_option("--scene", o.scene, "First scene")->capture_default_str();
    std::string clock = "virtual";
    app.add_option("--clock", clock, "virtual (fixed step, as fast as possible) or real")
        ->check(CLI::IsMember({"virtual", "real"}))
        ->capture_default_str();
    app.add_option("--fps", o.frameRate, "Frame rate: the virtual step, or the real clock's target")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--frames", o.maxFrames, "Stop after this many frames (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.maxSeconds, "Stop after this many seconds of unscaled time (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--input", o.inputScript, "Input script (frame-numbered touches, keys and quit)");
    app.add_option("--log-level", o.logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();
    app.add_option("--seed", o.seed, "Random seed")->capture_default_str();
    app.add_option("--reachability", o.reachability, "The device's network: none, carrier or lan")
        ->check(CLI::IsMember({"none", "carrier", "lan"}))
        ->capture_default_str();
    app.add_option("--sdk-settings", o.sdkSettings, "JSON file of simulated SDK outcomes and delays")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, app.exit(e)};
    }
    o.realClock = clock == "real";
    return {o, 0};
}

}  // namespace player
