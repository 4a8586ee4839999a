#pragma once
// A started dispatcher with the sample component on a scene object, and the
// player's clicks and key presses.

#include <cstddef>

#include "reactive/sample/TestMorvaneRx.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {

class SampleTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
        sample = engine->CreateObject("Sample")->AddComponent<Examples::TestMorvaneRx>();
        engine->RunFrame();
    }
    void Press(const char* key) {
        engine->input().wanted().keys = {key};
        engine->RunFrame();
        engine->input().wanted().keys.clear();
        engine->RunFrame();
    }
    void Click(int button) {
        engine->input().wanted().mouseButtons[static_cast<std::size_t>(button)] = true;
        engine->RunFrame();
        engine->input().wanted().mouseButtons[static_cast<std::size_t>(button)] = false;
        engine->RunFrame();
    }
    Examples::TestMorvaneRx* sample = nullptr;
};

}  // namespace Morvane::RxSystem::testing
