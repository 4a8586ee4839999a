#include "platform/sdk/SimulatedSdkSettings.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/sdk/SimulatedSdks.h"

namespace platform::sdk {
namespace {
nlohmann::json& Overrides() {
    static nlohmann::json overrides;
    return overrides;
}
}  // namespace

void SimulatedSdkSettings::SetOverrides(nlohmann::json overrides) {
    Overrides() = std::move(overrides);
}

void SimulatedSdkSettings::Awake() {
    const std::string label = "Simulated SDKs: resources/" + settingsPath + ".json";
    std::string error;
    std::optional<std::string> text = Engine::Require().resources().ReadText(settingsPath, &error);
    if (!text) {
        Log::Error(label + ": " + error);
        return;
    }
    nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    if (settings.is_discarded()) {
        Log::Error(label + ": not valid JSON");
        return;
    }
    try {
        SimulatedSdks::ApplySettings(settings);
    } catch (const std::invalid_argument& e) {
        Log::Error(label + ": " + e.what());
        return;
    }
    Log::Info(label + " applied");
    if (Overrides().is_null()) return;
    try {
        SimulatedSdks::ApplySettings(Overrides());
        Log::Info("Simulated SDKs: the player's settings applied");
    } catch (const std::invalid_argument& e) {
        Log::Error(std::string("Simulated SDKs: the player's settings: ") + e.what());
    }
}

void RegisterSdkTypes(ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("sdk")) return;
    registry.Register<SimulatedSdkSettings>("SimulatedSdkSettings");
}

}  // namespace platform::sdk
