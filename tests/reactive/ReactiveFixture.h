#pragma once
// A fresh engine and dispatcher state for each reactive test, with the log captured.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"

namespace Morvane::RxSystem::testing {

class ReactiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        MorvaneRx::ResetForTests();
        engine = std::make_unique<platform::Engine>();
        RegisterReactiveTypes(engine->registry());
        RegisterReactiveHooks(*engine);
    }
    void TearDown() override {
        engine.reset();
        MorvaneRx::ResetForTests();
    }
    // Loads the first scene, which runs the dispatcher's start-up hook.
    void StartDispatcher() { engine->LoadEmptyScene("Main"); }

    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace Morvane::RxSystem::testing
