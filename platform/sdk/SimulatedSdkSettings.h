#pragma once
// Configures the simulated SDKs from an engine-data resource (the format of
// SimulatedSdks::ApplySettings) when it is created, so a scene chooses the
// outcomes and delays the whole game runs on. Bad settings are logged with
// the SDK and field they name (entries before them stay applied); the
// settings' contents (keys, tokens) are never logged. Main thread.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace platform::sdk {

class SimulatedSdkSettings : public Behaviour {
public:
    std::string settingsPath = "Settings/Simulated SDKs";  // a resource path
    void Fields(FieldVisitor& v) override { v("settingsPath", settingsPath); }
    void Awake() override;

    // Settings laid over the engine data's at every Awake (the player's
    // --sdk-settings file, checked before); null for none. Main thread.
    static void SetOverrides(nlohmann::json overrides);
    // Applies the overrides when no settings component has yet (a first scene
    // without one), so they hold whatever the scene. Main thread.
    static void ApplyOverridesIfPending();
};

void RegisterSdkTypes(ComponentRegistry& registry);

}  // namespace platform::sdk
