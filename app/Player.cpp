#include "app/Player.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/InputScript.h"
#include "app/Registration.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/SimulatedSdkSettings.h"

namespace player {
namespace {

std::atomic<bool> g_interrupted{false};

extern "C" void OnSignal(int) {
    g_interrupted.store(true);
}

platform::LogLevel LevelOf(const std::string& name) {
    if (name == "warning") return platform::LogLevel::Warning;
    if (name == "error") return platform::LogLevel::Error;
    return platform::LogLevel::Info;
}

}  // namespace

int RunPlayer(const PlayerOptions& o) {
    using namespace platform;
    Log::SetMinimumLevel(LevelOf(o.logLevel));

    std::optional<InputScript> script;
    if (!o.inputScript.empty()) {
        std::string error;
        script = InputScript::Load(o.inputScript, &error);
        if (!script) {
            Log::Error("Player: " + error);
            return kExitBadArguments;
        }
    }
    nlohmann::json sdkSettings;
    if (!o.sdkSettings.empty()) {
        std::ifstream in(o.sdkSettings);
        sdkSettings = nlohmann::json::parse(in, nullptr, false);
        if (!in || sdkSettings.is_discarded() || !sdkSettings.is_object()) {
            Log::Error("Player: \"" + o.sdkSettings + "\" is not a JSON record of simulated SDK settings");
            return kExitBadArguments;
        }
    }
    platform::sdk::SimulatedSdkSettings::SetOverrides(sdkSettings);
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(o.assets) / "scenes", ec)) {
        Log::Error("Player: no assets at \"" + o.assets + "\" (expected a scenes/ folder)");
        return kExitBadAssets;
    }
    if (!o.dataFolder.empty()) Application::SetPersistentDataPath(o.dataFolder);
    Application::SetInternetReachability(o.reachability == "none" ? NetworkReachability::NotReachable
                                         : o.reachability == "carrier"
                                             ? NetworkReachability::ReachableViaCarrierDataNetwork
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);

    EngineOptions eo;
    eo.assetsFolder = o.assets;
    eo.clock = o.realClock ? ClockMode::Real : ClockMode::Virtual;
    eo.virtualFrameSeconds = 1.0f / static_cast<float>(o.frameRate);
    eo.seed = o.seed;
    Engine engine(eo);
    Time::set_targetFrameRate(o.frameRate);
    RegisterAllTypes(engine.registry());
    RegisterLoadTimeHooks(engine);
    if (script)
        engine.input().SetSource([&script](std::int64_t frame, InputState& s) { script->Apply(frame, s); });

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Log::Info("Player: assets \"" + o.assets + "\", first scene \"" + o.scene + "\", data \"" +
              Application::persistentDataPath() + "\"");
    if (!engine.LoadScene(o.scene)) {
        Log::Error("Player: the first scene \"" + o.scene + "\" could not be loaded");
        return kExitBadAssets;
    }

    const auto frameTime = std::chrono::duration<double>(1.0 / o.frameRate);
    auto nextFrame = std::chrono::steady_clock::now();
    std::string reason;
    for (;;) {
        engine.RunFrame();
        if (script)
            for (bool paused : script->TakePauseEvents()) engine.SendApplicationPause(paused);
        const std::int64_t frame = Time::frameCount();
        if (engine.quitRequested() || (script && script->quitRequested()))
            reason = "quit requested";
        else if (g_interrupted.load())
            reason = "interrupted";
        else if (o.maxFrames > 0 && frame >= o.maxFrames)
            reason = "frame limit";
        else if (o.maxSeconds > 0 && Time::unscaledTime() >= o.maxSeconds)
            reason = "time limit";
        else if (script && script->Finished(frame))
            reason = "end of input script";
        if (!reason.empty()) break;
        if (o.realClock) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    engine.SendApplicationQuit();
    Log::Info("Player: stopped after " + std::to_string(Time::frameCount()) + " frames (" + reason + ")");
    return kExitOk;
}

}  // namespace player
