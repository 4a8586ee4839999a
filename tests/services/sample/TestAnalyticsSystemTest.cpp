// The analytics sample: a custom event for each mouse button clicked.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/engineanalytics/SimulatedEngineAnalyticsModule.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/sample/ServicesSampleModule.h"
#include "tests/services/ServicesFixture.h"

using namespace Morvane::AnalyticsSystem;
using platform::sdk::CallRecord;
using platform::sdk::NamedValue;

namespace {

class AnalyticsTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The registry belongs to the engine, so this has to follow the base SetUp, and it has to
        // come before Load, because the scene names its components by type string.
        Morvane::RegisterServicesSampleTypes(engine->registry());
    }
    void ResetStatics() override {
        ServicesTest::ResetStatics();
        AnalyticsManager::ResetForTests();
    }
    // Keeps only the CustomEvent calls, so other calls recorded by the module do not disturb the
    // comparison.
    std::vector<CallRecord> ModuleEvents() {
        return platform::sdk::SimulatedEngineAnalyticsModule::Get().recorder().Calls("CustomEvent");
    }
};

TEST_F(AnalyticsTest, TheSampleLogsAClickOfEachMouseButton) {
    ASSERT_TRUE(Load("Boot", R"({ "objects": [ { "id": 1, "name": "Analytics", "components": [
        { "type": "AnalyticsManager", "fields": { "listAnalyticsService": [
            { "ref": 1, "component": "EngineAnalyticsService" } ] } },
        { "type": "EngineAnalyticsService" }, { "type": "TestAnalyticsSystem" } ] } ] })"));
    engine->RunFrame();
    // Button 1 is never released: it stays down for two frames and is still down when button 0
    // goes down. The single event expected for it shows that the press is reported, not the
    // holding.
    engine->input().wanted().mouseButtons[1] = true;
    engine->RunFrames(2);
    engine->input().wanted().mouseButtons[0] = true;
    engine->RunFrame();
    // The whole list is compared, so a repeated event, an extra one or a changed order (1, then 0)
    // fails the test.
    EXPECT_EQ(ModuleEvents(),
              (std::vector<CallRecord>{
                  {"CustomEvent",
                   {std::string("Mouse Click"), std::vector<NamedValue>{{"button", std::int32_t{1}}}}},
                  {"CustomEvent",
                   {std::string("Mouse Click"), std::vector<NamedValue>{{"button", std::int32_t{0}}}}}}));
}

}  // namespace
