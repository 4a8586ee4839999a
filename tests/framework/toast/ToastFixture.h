/*
 * Surrounds each toast test with fresh static state and an engine of its own. SetUp clears the
 * reactive and localization state, fills the test's assets, builds the engine on them, registers
 * types and hooks, and only then loads the first scene. Tests show toasts through the static
 * calls, advance the engine's clock and read positions with the helpers. TearDown drops the engine
 * before it clears the static state again, so nothing carries over into the next test.
 */
#pragma once
// A fresh engine with the toast types registered, the shipped toast template
// among its assets and the dispatcher running, for each test of the toasts.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/toast/ToastModule.h"
#include "framework/toast/ToastMultiple.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "reactive/MorvaneRx.h"
#include "reactive/ReactiveModule.h"
#include "tests/support/TempAssets.h"

namespace Morvane::ToastSystem {

// Shipped engine data, so the tests also check that it loads.
inline std::string ShippedResource(const std::string& path) {
    // The path is relative to the working directory. A file that cannot be opened gives an empty
    // string, which SetUp turns into a failure.
    std::ifstream in("assets/resources/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
inline std::string ShippedTemplate() {
    return ShippedResource("Morvane/Toast Default");
}

// Null when the component sits on a plain transform; the component itself must not be null.
inline platform::RectTransform* RectOf(platform::Component* c) {
    return dynamic_cast<platform::RectTransform*>(c->transform());
}

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        RxSystem::MorvaneRx::ResetForTests();
        LocalizationSystem::LocalizationManager::ResetForTests();
        const std::string shipped = ShippedTemplate();
        // A fatal failure in SetUp makes GoogleTest skip the test body, while TearDown still runs,
        // then with a null engine.
        ASSERT_FALSE(shipped.empty()) << "run the tests from the project folder";
        if (withTemplate) assets.Resource("Morvane/Toast Default", shipped);
        assets.Scene("Main", R"({ "objects": [] })");
        assets.Scene("Other", R"({ "objects": [] })");
        engine = std::make_unique<platform::Engine>(platform::EngineOptions{assets.root()});
        RegisterToastTypes(engine->registry());
        RxSystem::RegisterReactiveHooks(*engine);
        ASSERT_TRUE(engine->LoadScene("Main"));
    }
    void TearDown() override {
        engine.reset();
        RxSystem::MorvaneRx::ResetForTests();
        LocalizationSystem::LocalizationManager::ResetForTests();
        // The time scale is static and outlives the engine, and a test may have set it to 0.
        platform::Time::set_timeScale(1);
    }
    // The colours stay as CreateMessage fills them in; only text and duration are replaced.
    static ToastMultiple::Message Message(const std::string& text, float duration) {
        ToastMultiple::Message m = ToastMultiple::CreateMessage(true);
        m.message = text;
        m.duration = duration;
        return m;
    }
    // Heights come in list order, the oldest toast first. Every reference must still be alive, as
    // the locked pointer is used unchecked.
    std::vector<float> ShowingY(ToastMultiple& toast) {
        std::vector<float> ys;
        for (auto& r : toast.m_listViewMessageShowing) ys.push_back(r.Lock()->anchoredPosition().y);
        return ys;
    }

    // Read once in SetUp, so a derived fixture must change it before it calls the base SetUp.
    bool withTemplate = true;
    // Declared before the engine, so it is destroyed after the engine that was given its root.
    testsupport::TempAssets assets;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace Morvane::ToastSystem
