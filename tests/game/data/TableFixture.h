#pragma once
// An engine over the shipped assets, or over a throw-away assets folder for
// hand-made tables, with the game's data tables registered and the log
// captured. Tables load on their first read.

#include <gtest/gtest.h>

#include <memory>

#include "game/data/DataModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempAssets.h"

namespace gametest {

class TableTest : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }
    void StartOnShippedAssets() { Start(::test::SourceDir() / "assets"); }
    void StartOnTempAssets() { Start(assets.root()); }

    testsupport::TempAssets assets;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;

private:
    void Start(const std::filesystem::path& folder) {
        platform::EngineOptions options;
        options.assetsFolder = folder;
        engine = std::make_unique<platform::Engine>(options);
        platform::RegisterRenderTypes(engine->registry());
        DataSystem::RegisterDataTypes(engine->registry());
    }
};

}  // namespace gametest
