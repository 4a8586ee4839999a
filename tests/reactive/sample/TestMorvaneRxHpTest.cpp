// The sample component's reactive hit points.
#include "reactive/sample/TestMorvaneRx.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class TestMorvaneRxHpTest : public ReactiveTest {};

TEST_F(TestMorvaneRxHpTest, HitPointChangesAreLoggedWhileTheSampleLives) {
    StartDispatcher();
    platform::SceneObject* object = engine->CreateObject("Sample");
    auto* sample = object->AddComponent<Examples::TestMorvaneRx>();
    engine->RunFrame();  // Start subscribes
    sample->hp.set_Value(100.0f);
    sample->hp.set_Value(99.5f);
    // Two different values give one line each. A count of exactly one fails both for a change that
    // is missed and for one reported twice.
    EXPECT_EQ(log.Count("On Hp Changed: 100"), 1);
    EXPECT_EQ(log.Count("On Hp Changed: 99.5"), 1);
    // 99.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(static_cast<float>(sample->hp), 99.5f);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
