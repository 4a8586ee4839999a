#pragma once
// A fresh engine, dispatcher, simulated SDKs and backend bootstrap for each
// services test, with the log captured. Scenes are written as JSON text into
// a throw-away assets folder; the first scene loaded starts the dispatcher.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/sdk/SimulatedSdks.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "services/backend/BackendManager.h"
#include "services/backend/BackendModule.h"
#include "services/backend/CloudMessagingManager.h"
#include "tests/support/TempAssets.h"

namespace servicestest {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatics();
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        Morvane::RxSystem::RegisterReactiveTypes(engine->registry());
        Morvane::RxSystem::RegisterReactiveHooks(*engine);
        Morvane::BackendSystem::RegisterBackendTypes(engine->registry());
    }
    void TearDown() override {
        engine.reset();
        // Continuations and worker deliveries end before the next test's state.
        platform::Task::WaitForAllIdle(std::chrono::seconds(2));
        ResetStatics();
    }
    virtual void ResetStatics() {
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        platform::sdk::SimulatedSdks::ResetAll();
        Morvane::BackendSystem::BackendManager::ResetForTests();
        CloudMessagingManager::ResetForTests();
    }
    // Writes the scene and loads it (single mode).
    bool Load(const std::string& name, const std::string& json) {
        assets.Scene(name, json);
        return engine->LoadScene(name);
    }
    // The first scene, empty: starts the dispatcher.
    void StartDispatcher() { ASSERT_TRUE(engine->LoadEmptyScene("Boot")); }

    platform::LogCapture log;
    testsupport::TempAssets assets;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace servicestest
