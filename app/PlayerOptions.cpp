/*
 * Reads the command line in two passes. CLI11 only collects the text of each flag, then the code
 * below checks the values one by one in a fixed order. The first fault ends the parsing with a
 * single logged line and an exit code. The options reach the result only at the end, when every
 * check has passed.
 */
#include "app/PlayerOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>

#include "app/Player.h"
#include "platform/core/Log.h"

#ifndef MORVANE_SOURCE_ASSETS
// Used when the build does not define the path; being relative, it depends on the folder the
// program is started from.
#define MORVANE_SOURCE_ASSETS "assets"
#endif

namespace player {
namespace {

// Every value is taken as text and checked here, so that a bad one gets one
// line in the system's words (CLI11's own checks print their bounds with
// hundreds of digits, take "-3" for an unsigned seed, and end with their own
// exit codes).
template <class Int>
bool ParseWhole(const std::string& text, Int& out) {
    // Requires the whole text to be a number that fits the type: "12x" fails, "2147483648" fails
    // for a 32-bit int, and "-3" fails for an unsigned type, as from_chars takes no minus sign
    // there.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The text holds the default until CLI11 overwrites it, so given() is the way to tell a typed
// value from a default. The option pointer is owned by the CLI::App and is valid only while that
// lives.
struct Flag {
    std::string name;
    std::string text;
    CLI::Option* option = nullptr;
    bool given() const { return option->count() > 0; }
};

}  // namespace

ParsedOptions ParsePlayerOptions(int argc, char** argv) {
    PlayerOptions o;
    // The repository's assets, unless run from a folder that has its own.
    o.assets = std::filesystem::is_directory("assets/scenes") ? "assets" : MORVANE_SOURCE_ASSETS;
    CLI::App app{"Headless player: loads the assets and plays the first scene frame by frame."};
    app.allow_extras();      // reported below, in one line
    // CLI11 keeps a reference to each text and the code below keeps references to the flags. A
    // vector would move its elements as it grows and leave both dangling.
    std::deque<Flag> flags;  // stable references
    auto add = [&](const std::string& name, const std::string& help, std::string initial = {}) -> Flag& {
        Flag& f = flags.emplace_back(Flag{name, std::move(initial), nullptr});
        // Lets a repeated flag through the parser, so that the count check below can report it in
        // one line.
        f.option = app.add_option(name, f.text, help)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        if (!f.text.empty()) f.option->default_str(f.text);
        return f;
    };
    Flag& assets = add("--assets", "Assets folder (scenes/ and resources/)", o.assets);
    Flag& data = add("--data", "Persistent data folder (default: the user's data folder)");
    Flag& scene = add("--scene", "First scene", o.scene);
    Flag& clock = add("--clock", "virtual (fixed step, as fast as possible) or real", "virtual");
    Flag& fps = add("--fps", "Frame rate, 1 to 1000: the virtual step, or the real clock's target", "60");
    Flag& frames = add("--frames", "Stop after this many frames (0: no limit)", "0");
    Flag& seconds = add("--seconds", "Stop after this many seconds of unscaled time (0: no limit)", "0");
    Flag& input = add("--input", "Input script (frame-numbered touches, keys, pause, resume and quit)");
    Flag& logLevel = add("--log-level", "info, warning or error", o.logLevel);
    Flag& seed = add("--seed", "Random seed, 0 to 18446744073709551615", "0");
    Flag& reachability = add("--reachability", "The device's network: none, carrier or lan", o.reachability);
    Flag& sdkSettings = add("--sdk-settings", "JSON file of simulated SDK outcomes and delays");
    Flag& date =
        add("--date",
            "Virtual clock: the local date and time at the start, YYYY-MM-DDTHH:MM:SSZ or YYYY-MM-DD "
            "(UTC, the run's time zone)",
            "2026-01-01T00:00:00Z");
    Flag& hashEvery = add("--hash-every", "Print \"hash FRAME VALUE\" every N frames and at the last frame");
    Flag& recordInput = add("--record-input", "Write the input the run fed to this file, as an input script");
    bool autopilot = false;
    // A switch without a value, so it is not in the flags list and needs its own check for
    // repeats.
    CLI::Option* autopilotFlag = app.add_flag(
        "--autopilot", autopilot, "Play the game with touches: run, board, fight, screens, popups");
    Flag& autopilotLose =
        add("--autopilot-lose", "With --autopilot: play the first attempt at this level badly (1 or more)");
    Flag& autopilotLevels =
        add("--autopilot-levels", "With --autopilot: stop once this many levels were won (1 or more)");

    ParsedOptions parsed;
    // Returns a copy of the result so that callers can write "return fail(...)". The line is
    // already logged by then, so a caller that prints the message would show it twice.
    auto fail = [&parsed](const std::string& line) {
        parsed.exitCode = kExitBadArguments;
        parsed.message = "Player: " + line;
        platform::Log::Error(parsed.message);
        return parsed;
    };
    // CallForHelp derives from ParseError, so it must be caught first or a request for help would
    // be reported as a fault.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        parsed.exitCode = app.exit(e);  // the help text, on standard output
        return parsed;
    } catch (const CLI::ParseError& e) {
        // What is left here is a flag at the end without its value: "--seed: 1 required TEXT missing".
        const std::string what = e.what();
        // Keeps the flag's name and drops the rest: "--seed: 1 required TEXT missing" becomes
        // "--seed: a value is missing".
        const auto colon = what.find(':');
        return fail(colon == std::string::npos ? what : what.substr(0, colon) + ": a value is missing");
    }
    // Stops "--fps 30 --fps 60" before a value is looked at.
    for (const Flag& f : flags)
        if (f.option->count() > 1) return fail(f.name + " given more than once");

    // Gives lines such as: Player: --clock: expected virtual or real, got "fast".
    auto bad = [&](const Flag& f, const std::string& expected) {
        return fail(f.name + ": expected " + expected + ", got " + Quoted(f.text));
    };
    auto oneOf = [&](const Flag& f, std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (f.text == n) return true;
        return false;
    };
    // An empty text is refused only when it was typed. Left out, --data stays empty, and RunPlayer
    // then sets no data folder.
    auto nonEmpty = [&](const Flag& f) { return !f.given() || !f.text.empty(); };
    for (const Flag* f : {&assets, &data, &scene, &input, &sdkSettings, &recordInput})
        if (!nonEmpty(*f)) return fail(f->name + ": a value is missing");

    o.assets = assets.text;
    o.dataFolder = data.text;
    o.scene = scene.text;
    if (!oneOf(clock, {"virtual", "real"})) return bad(clock, "virtual or real");
    o.realClock = clock.text == "real";
    if (!ParseWhole(fps.text, o.frameRate) || o.frameRate < 1 || o.frameRate > 1000)
        return bad(fps, "a whole number of frames a second from 1 to 1000");
    if (!ParseWhole(frames.text, o.maxFrames) || o.maxFrames < 0)
        return bad(frames, "a whole number of frames from 0 to " +
                               std::to_string(std::numeric_limits<std::int64_t>::max()));
    {
        double value = 0;
        // from_chars also accepts "inf" and "nan", hence the isfinite test; "1e400" already fails
        // as out of range.
        const auto r = std::from_chars(seconds.text.data(), seconds.text.data() + seconds.text.size(), value);
        if (seconds.text.empty() || r.ec != std::errc() ||
            r.ptr != seconds.text.data() + seconds.text.size() || !std::isfinite(value) || value < 0)
            return bad(seconds, "a number of seconds, 0 or more");
        o.maxSeconds = value;
    }
    o.inputScript = input.text;
    if (!oneOf(logLevel, {"info", "warning", "error"})) return bad(logLevel, "info, warning or error");
    o.logLevel = logLevel.text;
    if (!ParseWhole(seed.text, o.seed))
        return bad(seed,
                   "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()));
    if (!oneOf(reachability, {"none", "carrier", "lan"})) return bad(reachability, "none, carrier or lan");
    o.reachability = reachability.text;
    // Only the file's existence is checked here; RunPlayer reads and checks its content.
    if (sdkSettings.given()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(sdkSettings.text, ec))
            return bad(sdkSettings, "an existing file");
        o.sdkSettings = sdkSettings.text;
    }
    {
        // The default date takes the same path as a typed one.
        auto when = platform::DateTime::TryParseExact(date.text, "yyyy-MM-dd'T'HH:mm:ss'Z'");
        if (!when) when = platform::DateTime::TryParseExact(date.text, "yyyy-MM-dd");
        if (!when) return bad(date, "a date and time YYYY-MM-DDTHH:MM:SSZ or a date YYYY-MM-DD");
        // Only a typed date conflicts with the real clock; the default is simply stored. A
        // malformed date is reported first.
        if (date.given() && o.realClock) return fail("--date: only the virtual clock follows a start date");
        o.date = platform::DateTime::SpecifyKind(*when, platform::DateTimeKind::Utc);
    }
    // Left out, the value keeps its initial setting; a typed 0 is refused.
    if (hashEvery.given() && (!ParseWhole(hashEvery.text, o.hashEvery) || o.hashEvery < 1))
        return bad(hashEvery, "a whole number of frames from 1 to " +
                                  std::to_string(std::numeric_limits<std::int64_t>::max()));
    o.recordInput = recordInput.text;
    if (autopilotFlag->count() > 1) return fail("--autopilot given more than once");
    o.autopilot = autopilot;
    // Both flags share one check, with the value tested before the need for --autopilot. So
    // "--autopilot-lose x" on its own is reported as a bad number.
    for (auto [flag, value] :
         {std::pair{&autopilotLose, &o.autopilotLose}, {&autopilotLevels, &o.autopilotLevels}}) {
        if (!flag->given()) continue;
        if (!ParseWhole(flag->text, *value) || *value < 1)
            return bad(*flag, "a level number from 1 to " + std::to_string(std::numeric_limits<int>::max()));
        if (!o.autopilot) return fail(flag->name + ": only with --autopilot");
    }
    // After the values: "--frames --seed 3" is a bad value of --frames, not a stray "3".
    if (!app.remaining().empty()) {
        // "--foo" is called an unknown flag, while "3" or a lone "-" is an unexpected argument.
        // Only the first one is named.
        const std::string first = app.remaining().front();
        return fail(first.size() > 1 && first[0] == '-' ? "unknown flag " + first
                                                        : "unexpected argument " + Quoted(first));
    }
    parsed.options = o;
    return parsed;
}

}  // namespace player
