// The data-table sample over the shipped enemy table: it logs the types of
// two rows, the second added by a patch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/datatable/EnemyTable.h"
#include "framework/sample/DataTableSystemTest.h"
#include "framework/sample/FrameworkSampleModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/SourceDir.h"

namespace Morvane::DataTableSystem::SoTableSystem {
namespace {

TEST(SoTableTest, TheSampleComponentLogsTheTypesOfTwoRows) {
    platform::LogCapture log;
    platform::EngineOptions options;
    options.assetsFolder = ::test::SourceDir() / "assets";
    platform::Engine engine(options);
    RegisterFrameworkSampleTypes(engine.registry());
    engine.LoadEmptyScene("Main");
    engine.CreateObject("Test")->AddComponent<DataTableSystemTest>();
    engine.RunFrame();
    EXPECT_EQ(log.Texts(platform::LogLevel::Info), (std::vector<std::string>{"Monster", "Boss"}));
    EXPECT_NE(EnemyTable::GetRowById("enemy_3"), nullptr);
}

}  // namespace
}  // namespace Morvane::DataTableSystem::SoTableSystem
