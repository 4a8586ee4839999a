#pragma once
// A fresh engine with the dispatcher running, a throw-away save folder logged
// in as the default database (writer thread off: a pause writes at once), a
// fixed local clock and the log captured. Reopen() closes the database and
// logs it in again from its files, as a restart of the app would.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/values/DateClock.h"
#include "reactive/MorvaneRx.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"
#include "tests/support/TempAssets.h"

namespace gametest {

class GameSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        platform::EngineOptions options;
        options.assetsFolder = AssetsFolder();
        engine = std::make_unique<platform::Engine>(options);
        RegisterTypes(engine->registry());
        engine->LoadEmptyScene("Game");
        Morvane::RxSystem::MorvaneRx::AutoInitialize();
        engine->RunFrame();
        platform::DateClock::SetNowOverride(platform::DateTime(2026, 3, 14, 9, 30, 0));
        Morvane::SaveGameSystem::SaveGame::Login();
    }
    void TearDown() override {
        platform::DateClock::SetNowOverride(std::nullopt);
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        engine.reset();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
    }
    // The engine's assets: the throw-away folder unless a test plays the shipped ones.
    virtual std::filesystem::path AssetsFolder() const { return assets.root(); }
    // Component and asset types the test's scenes and resources use.
    virtual void RegisterTypes(platform::ComponentRegistry&) {}
    // Writes every change, closes the database and logs it in again.
    void Reopen() {
        Morvane::RxSystem::MorvaneRx::onApplicationPause.Emit(true);
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::SaveGame::Login();
    }
    // The node at a path of the default database, or null when any part is missing.
    Morvane::SaveGameSystem::SGNodePtr Saved(std::initializer_list<std::string_view> path) {
        Morvane::SaveGameSystem::SGNodePtr node;
        if (!Morvane::SaveGameSystem::SaveGame::Default()->TryGetChild(node, path)) return nullptr;
        return node;
    }

    testsupport::TempFolder data;
    testsupport::TempAssets assets;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace gametest
