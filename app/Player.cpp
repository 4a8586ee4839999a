/*
 * Runs a session in three stages. The input files and the assets folder are checked first, and a
 * fault there returns before an engine exists. Then the engine is built, the first scene loaded
 * and frames run until one stop reason is found. Last, the engine's block closes and background
 * tasks are waited for, so that their errors are in the counts when the stop line is written.
 */
#include "app/Player.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/InputScript.h"
#include "app/Registration.h"
#include "app/RunChecks.h"
#include "app/Watchdog.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/LogCounts.h"
#include "platform/core/Tasks.h"
#include "platform/core/VirtualDate.h"
#include "platform/core/WaitingOn.h"
#include "platform/sdk/SdkDelivery.h"
#include "platform/sdk/SimulatedSdkSettings.h"
#include "platform/sdk/SimulatedSdks.h"

namespace player {
namespace {

// Set by the signal handler and read by the frame loop after each frame. The handler does nothing
// more, since logging or allocating inside a signal handler is not allowed.
std::atomic<bool> g_interrupted{false};

extern "C" void OnSignal(int) {
    g_interrupted.store(true);
}

// A name other than "warning" or "error" counts as info; the option parser lets only the three
// known names through.
platform::LogLevel LevelOf(const std::string& name) {
    if (name == "warning") return platform::LogLevel::Warning;
    if (name == "error") return platform::LogLevel::Error;
    return platform::LogLevel::Info;
}

// Errors (exceptions included) and warnings logged so far, whatever the log level.
long long Errors() {
    return platform::LoggedCount(platform::LogLevel::Error) +
           platform::LoggedCount(platform::LogLevel::Exception);
}
long long Warnings() {
    return platform::LoggedCount(platform::LogLevel::Warning);
}

}  // namespace

std::string StopLine(std::int64_t frames, const std::string& reason, const std::string& scene,
                     long long errors, long long warnings) {
    return "Player: stopped after " + std::to_string(frames) + " frames (" + reason + ") in scene \"" +
           scene + "\", errors: " + std::to_string(errors) + ", warnings: " + std::to_string(warnings);
}

int RunPlayer(const PlayerOptions& o) {
    return RunPlayer(o, std::cout);
}

int RunPlayer(const PlayerOptions& o, std::ostream& out) {
    using namespace platform;
    const LogLevel level = LevelOf(o.logLevel);
    Log::SetMinimumLevel(level);
    // The counters are not reset for a run, so the stop line reports differences: 3 errors before
    // and 5 at the end give 2.
    const long long errorsBefore = Errors();
    const long long warningsBefore = Warnings();

    std::optional<InputScript> script;
    if (!o.inputScript.empty()) {
        std::string error;
        script = InputScript::Load(o.inputScript, &error);
        if (!script) {
            Log::Error("Player: " + error);
            return kExitBadArguments;
        }
    }
    // The settings file is read and checked whole before the first frame, so a
    // mistake in it stops the run instead of a default taking its place.
    nlohmann::json sdkSettings;
    if (!o.sdkSettings.empty()) {
        const std::string label = "Player: \"" + o.sdkSettings + "\"";
        std::ifstream in(o.sdkSettings, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        // The stream is tested first, so a file that cannot be opened is not parsed, and the
        // message then gives no parse reason.
        if (!in || !platform::sdk::SimulatedSdks::ParseSettings(text.str(), sdkSettings, &error)) {
            Log::Error(label + " is not a JSON record of simulated SDK settings" +
                       (in ? " (" + error + ")" : ""));
            return kExitBadArguments;
        }
        try {
            platform::sdk::SimulatedSdks::CheckSettings(sdkSettings);
        } catch (const std::invalid_argument&) {
            Log::Error(label + ": " + ExceptionText(std::current_exception()));
            return kExitBadArguments;
        }
    }
    // Declared outside the engine's block, so it outlives the engine it is attached to.
    RunChecks checks(o, out);
    if (std::string error; !checks.Prepare(&error)) {
        Log::Error("Player: " + error);
        return kExitBadArguments;
    }
    // Without a settings file this passes a null JSON value.
    platform::sdk::SimulatedSdkSettings::SetOverrides(sdkSettings);
    std::error_code ec;
    // The error_code overload makes an unreadable path count as a missing folder instead of
    // throwing.
    if (!std::filesystem::is_directory(std::filesystem::path(o.assets) / "scenes", ec)) {
        Log::Error("Player: no assets at \"" + o.assets + "\" (expected a scenes/ folder)");
        return kExitBadAssets;
    }
    if (!o.dataFolder.empty()) Application::SetPersistentDataPath(o.dataFolder);
    Application::SetInternetReachability(o.reachability == "none" ? NetworkReachability::NotReachable
                                         : o.reachability == "carrier"
                                             ? NetworkReachability::ReachableViaCarrierDataNetwork
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);

    std::int64_t frames = 0;
    std::string reason;
    std::string recordError;
    // On the virtual clock a run is a function of its seed, assets and input:
    // dates follow the virtual clock, SDK answers land at fixed frames.
    const bool lockstep = !o.realClock;
    // The destructor undoes the global clock and SDK modes on every way out, the failed scene load
    // included. As it is declared before the engine, the virtual date still holds during the
    // engine's teardown and for the stop line.
    struct LockstepScope {
        bool on;
        LockstepScope(bool lockstep, DateTime date) : on(lockstep) {
            if (on) VirtualDate::Follow(date);
        }
        ~LockstepScope() {
            platform::sdk::SetLockstep(false);
            if (on) VirtualDate::Follow(std::nullopt);
        }
    } lockstepScope(lockstep, o.date);
    std::string scene;
    bool stuck = false;
    platform::WaitingOn::Clear();  // nothing is waited on before the first scene
    {
        EngineOptions eo;
        eo.assetsFolder = o.assets;
        eo.clock = o.realClock ? ClockMode::Real : ClockMode::Virtual;
        // At 60 frames a second each step is about 0.0167 s. The option parser keeps the rate at 1
        // or more, so this never divides by zero.
        eo.virtualFrameSeconds = 1.0f / static_cast<float>(o.frameRate);
        eo.seed = o.seed;
        Engine engine(eo);
        Time::set_targetFrameRate(o.frameRate);
        platform::sdk::SetLockstep(lockstep);
        RegisterAllTypes(engine.registry());
        std::optional<Autopilot> autopilot;
        if (o.autopilot) autopilot.emplace(o.autopilotLose, o.autopilotLevels);
        // The script goes in by pointer, null when there is none. The loop below does not call
        // Apply itself; it reads the pauses and the quit request from this same object.
        checks.Attach(engine, script ? &*script : nullptr, autopilot ? &*autopilot : nullptr);
        RegisterLoadTimeHooks(engine);

        // From here an interrupt ends the loop after the current frame, so the teardown and the
        // stop line still happen.
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);

        Log::Info("Player: assets \"" + o.assets + "\", first scene \"" + o.scene + "\", data \"" +
                  Application::persistentDataPath() + "\"");
        // This return leaves without a stop line; the scopes above still clean up.
        if (!engine.LoadScene(o.scene)) {
            Log::Error("Player: the first scene \"" + o.scene + "\" could not be loaded");
            return kExitBadAssets;
        }
        // A first scene without a settings component still runs on the file's settings.
        platform::sdk::SimulatedSdkSettings::ApplyOverridesIfPending();

        const auto frameTime = std::chrono::duration<double>(1.0 / o.frameRate);
        auto nextFrame = std::chrono::steady_clock::now();
        Watchdog watchdog;
        for (;;) {
            engine.RunFrame();
            const std::int64_t frame = Time::frameCount();
            // Pauses go out between frames, after the frame that applied them. Taking them empties
            // the list, so each is sent once.
            if (script)
                for (bool paused : script->TakePauseEvents()) {
                    engine.SendApplicationPause(paused);
                    checks.Paused(frame, paused);
                }
            checks.AfterFrame(engine, frame);
            // The first match names the reason: a quit at frame 600 with a limit of 600 is
            // reported as "quit requested". Limits of 0 are off. With an autopilot, the end of the
            // input script does not stop the run.
            if (engine.quitRequested() || (script && script->quitRequested()))
                reason = "quit requested";
            else if (g_interrupted.load())
                reason = "interrupted";
            else if (o.maxFrames > 0 && frame >= o.maxFrames)
                reason = "frame limit";
            else if (o.maxSeconds > 0 && Time::unscaledTime() >= o.maxSeconds)
                reason = "time limit";
            else if (script && script->Finished(frame) && !autopilot)
                reason = "end of input script";
            else if (autopilot && autopilot->Done())
                reason = "autopilot done";
            else if (watchdog.Stuck(Time::unscaledTime(), engine.activeScene().handle)) {
                // Logged as an error, so a stuck run also shows in the error count.
                Log::Error(watchdog.Describe());
                reason = "stuck";
                stuck = true;
            } else if (autopilot && autopilot->Stuck(Time::unscaledTime())) {
                Log::Error(autopilot->Describe());
                reason = "stuck";
                stuck = true;
            }
            if (!reason.empty()) break;
            if (o.realClock) {
                // The deadline advances from the last deadline, not from now. After a slow frame
                // the sleep is shorter or returns at once, and the run catches up.
                nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
                std::this_thread::sleep_until(nextFrame);
            }
        }
        // Name and frame count are copied out here because the stop line is written after the
        // engine is gone.
        scene = engine.activeScene().name;
        frames = Time::frameCount();
        // A failure comes back as text and is logged after the teardown, but before the errors are
        // counted.
        checks.Finish(engine, frames, &recordError);
        engine.SendApplicationQuit();
    }  // the objects' teardown, and what they log, comes before the stop line
    // Background work still in flight (an SDK answer on its delay, a web
    // request) ends, within a bound, before the summary, so what it logs comes first.
    Task::WaitForAllIdle(std::chrono::seconds(5));
    if (!recordError.empty()) Log::Error("Player: " + recordError);

    // The run's summary is its last line, shown whatever the log level.
    Log::SetMinimumLevel(LogLevel::Info);
    Log::Info(StopLine(frames, reason, scene, Errors() - errorsBefore, Warnings() - warningsBefore));
    Log::SetMinimumLevel(level);
    platform::WaitingOn::Clear();
    // Errors in the log do not change the exit status; an interrupt or a reached limit also
    // returns kExitOk.
    return stuck ? kExitStuck : kExitOk;
}

}  // namespace player
