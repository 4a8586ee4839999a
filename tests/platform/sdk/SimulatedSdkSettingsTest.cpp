// The settings component reads the simulated SDKs' outcomes from engine data;
// bad data is a clear log line, never a crash.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/SimulatedSdkSettings.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/sdk/backend/SimulatedBackendSdk.h"
#include "tests/support/TempAssets.h"

using namespace platform;
using namespace platform::sdk;

namespace {

// Follows simulated outcomes from a settings resource to the SDK they control. Each case writes
// its resource and a scene with the settings component, registers the SDK types, loads the scene,
// then reads the log and probes the backend SDK. The scene must load even when the settings are
// missing or bad.
struct Case {
    const char* resource;  // nullptr: no file
    const char* log;       // the expected log line
    // Whether the file's "never" outcome reached the backend SDK.
    bool applied;
};

TEST(SimulatedSdkSettings, AppliesEngineDataOrLogsWhyNot) {
    const Case cases[] = {
        {R"({"backend": {"calls": {"CheckAndFixDependenciesAsync": {"outcome": "never"}}}})",
         "Simulated SDKs: resources/Settings/Sdks.json applied", true},
        {nullptr, "", false},
        {"{ not json", "Simulated SDKs: resources/Settings/Sdks.json: not valid JSON", false},
        {R"({"backend": {"calls": {"CheckAndFixDependenciesAsync": {"outcome": "later"}}}})",
         "Simulated SDKs: resources/Settings/Sdks.json: backend.CheckAndFixDependenciesAsync: unknown "
         "outcome \"later\" (one of \"ok\", \"fault\", \"throw\", \"canceled\" or \"never\")",
         false},
    };
    for (const Case& c : cases) {
        // Without this, the first case's "never" would still hold in the cases that expect nothing
        // applied.
        SimulatedSdks::ResetAll();
        testsupport::TempAssets assets;
        if (c.resource) assets.Resource("Settings/Sdks", c.resource);
        assets.Scene("Boot", R"({"objects": [{"id": 1, "name": "Sdks", "components": [
            {"type": "SimulatedSdkSettings", "fields": {"settingsPath": "Settings/Sdks"}}]}]})");
        EngineOptions options;
        options.assetsFolder = assets.root();
        LogCapture log;
        Engine engine(options);
        RegisterSdkTypes(engine.registry());
        ASSERT_TRUE(engine.LoadScene("Boot"));
        if (c.resource) {
            EXPECT_TRUE(log.Contains(c.log)) << c.log;
        } else {
            // For a missing file only the start of the single error line is fixed; rfind with
            // position 0 tests for a prefix.
            ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
            EXPECT_EQ(
                log.Texts(LogLevel::Error)[0].rfind("Simulated SDKs: resources/Settings/Sdks.json: ", 0), 0u);
        }
        // A dependency check completes at once by default, so one still pending shows that "never"
        // was applied.
        EXPECT_EQ(!BackendSdk::Instance().CheckAndFixDependenciesAsync().IsCompleted(), c.applied) << c.log;
    }
    SimulatedSdks::ResetAll();
}

}  // namespace
