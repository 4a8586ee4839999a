#pragma once
// A fresh engine with the dispatcher running, the framework UI types
// registered and the log captured, for each test of windows, views, sorting,
// animations and progress bars. Assets go to a throw-away folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/view/ViewAnim.h"
#include "framework/ui/view/ViewManager.h"
#include "framework/ui/window/Window.h"
#include "framework/ui/window/WindowManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "tests/support/TempAssets.h"

namespace Morvane::UiTesting {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        RxSystem::MorvaneRx::ResetForTests();
        WindowSystem::WindowManager::ResetForTests();
        ViewAnimSystem::ViewManager::ResetForTests();
        WindowSystem::Window::Sorting().Clear();
        ViewAnimSystem::ViewAnim::Sorting().Clear();
        WriteAssets(assets);
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        RegisterFrameworkUiTypes(engine->registry());
        RxSystem::RegisterReactiveHooks(*engine);
        assets.Scene("Main", R"({ "objects": [] })");
        assets.Scene("Other", R"({ "objects": [] })");
        EXPECT_TRUE(engine->LoadScene("Main"));
    }
    void TearDown() override {
        engine.reset();
        RxSystem::MorvaneRx::ResetForTests();
        WindowSystem::WindowManager::ResetForTests();
        ViewAnimSystem::ViewManager::ResetForTests();
    }
    // Resources a test needs before the engine starts.
    virtual void WriteAssets(testsupport::TempAssets&) {}

    // A new object, inactive until `active`, so components can be set up first.
    platform::SceneObject* MakeObject(const std::string& name, bool active = false) {
        platform::SceneObject* o = engine->CreateObject(name);
        o->SetActive(active);
        return o;
    }

    platform::LogCapture log;
    testsupport::TempAssets assets;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace Morvane::UiTesting
