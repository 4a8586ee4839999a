// The remote-configuration sample: a value read before and after the fetch.

#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/sample/ServicesSampleModule.h"
#include "tests/services/ServicesFixture.h"

using namespace Morvane::RemoteConfigSystem;
using platform::LogLevel;
using platform::sdk::Delivery;
using platform::sdk::Outcome;
using platform::sdk::SimulatedRemoteConfigSdk;

namespace {

class RemoteConfigTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Morvane::RegisterServicesSampleTypes(engine->registry());
    }
    void ResetStatics() override {
        ServicesTest::ResetStatics();
        // The test reads the manager through a static call, so values left by an earlier test
        // could otherwise show up here.
        RemoteConfigManager::ResetForTests();
    }
    SimulatedRemoteConfigSdk& sdk() { return SimulatedRemoteConfigSdk::Get(); }
};

TEST_F(RemoteConfigTest, TheSampleLogsTheValueBeforeAndAfterTheFetch) {
    sdk().SetServerValues({{"level_enable_inter", "5"}});
    // Scripted before the scene loads, so the delay is in place whenever the components start
    // their fetch. The answer is held back 30 frames, which gives the sample time to log the value
    // from before it, and the 60 frames run below leave ample room for the delivery.
    sdk().Script("FetchAsync", {Outcome::Ok(), Delivery::AfterFrames(30)});
    ASSERT_TRUE(Load("Boot", R"({ "objects": [
        { "id": 1, "name": "Remote Config", "components": [
            { "type": "RemoteConfigManager", "fields": {
                "remoteConfigService": { "ref": 1, "component": "BackendRemoteConfigService" } } },
            { "type": "BackendRemoteConfigService" } ] },
        { "id": 2, "name": "Sample", "components": [ { "type": "TestRemoteConfigSystem" } ] } ] })"));
    engine->RunFrames(60);
    // The server was given 5, so the 3 logged first can only be a value held before the fetch. The
    // second message then shows the 5 that arrived.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Level enable inter: 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "End wait fetch config - Level enable inter: 5"));
    EXPECT_EQ(RemoteConfigManager::GetValue<std::string>("config_type"), "local");
}

}  // namespace
