/*
 * Loads a scene's simulated SDK settings and lays the player's overrides on top. Awake reads,
 * parses and applies the resource, and a failure in one of these steps is logged and ends it
 * before the overrides. The overrides and the flag that they have been tried are static, so
 * ApplyOverridesIfPending can still apply them when no Awake got that far.
 */
#include "platform/sdk/SimulatedSdkSettings.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/sdk/SimulatedSdks.h"

namespace platform::sdk {
namespace {
nlohmann::json& Overrides() {
    static nlohmann::json overrides;
    return overrides;
}
bool& OverridesApplied() {
    static bool applied = false;
    return applied;
}

void ApplyOverrides() {
    // Set before the attempt, so overrides that fail are logged and not tried again by
    // ApplyOverridesIfPending.
    OverridesApplied() = true;
    if (Overrides().is_null()) return;
    try {
        SimulatedSdks::ApplySettings(Overrides());
        Log::Info("Simulated SDKs: the player's settings applied");
    } catch (const std::invalid_argument&) {
        Log::Error("Simulated SDKs: the player's settings: " + ExceptionText(std::current_exception()));
    }
}
}  // namespace

void SimulatedSdkSettings::SetOverrides(nlohmann::json overrides) {
    Overrides() = std::move(overrides);
    OverridesApplied() = false;
}

void SimulatedSdkSettings::ApplyOverridesIfPending() {
    if (!OverridesApplied()) ApplyOverrides();
}

void SimulatedSdkSettings::Awake() {
    const std::string label = "Simulated SDKs: resources/" + settingsPath + ".json";
    std::string error;
    std::optional<std::string> text = Engine::Require().resources().ReadText(settingsPath, &error);
    if (!text) {
        Log::Error(label + ": " + error);
        return;
    }
    nlohmann::json settings;
    if (!SimulatedSdks::ParseSettings(*text, settings, &error)) {
        Log::Error(label + ": " + error);
        return;
    }
    try {
        SimulatedSdks::ApplySettings(settings);
    } catch (const std::invalid_argument& e) {
        Log::Error(label + ": " + e.what());
        return;
    }
    Log::Info(label + " applied");
    // Runs last so that an override's default replaces the resource's for the same call; a list of
    // scripts is queued behind the resource's list.
    ApplyOverrides();
}

void RegisterSdkTypes(ComponentRegistry& registry) {
    if (!registry.MarkModuleRegistered("sdk")) return;
    registry.Register<SimulatedSdkSettings>("SimulatedSdkSettings");
}

}  // namespace platform::sdk
