// The sample's background jobs: the stress emission and the awaited race.
#include "platform/core/Tasks.h"
#include "reactive/TestMorvaneRx.h"
#include "tests/reactive/OffMainThread.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class TestMorvaneRxThreadedTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
        sample = engine->CreateObject("Sample")->AddComponent<Examples::TestMorvaneRx>();
        engine->RunFrame();
    }
    Examples::TestMorvaneRx* sample = nullptr;
};

TEST_F(TestMorvaneRxThreadedTest, StressAndAwaitFromBackgroundJobs) {
    sample->StressSubject();
    engine->RunFrame();
    EXPECT_TRUE(log.Contains("Stress received: 1000"));
    sample->AwaitToken();
    EXPECT_TRUE(log.Contains("Bắt đầu haha"));
    platform::Task::WaitForAllIdle(kThreadBound);
    engine->RunFrame();
    EXPECT_EQ(log.Count("đợi ok"), 1);
    EXPECT_EQ(log.Count("WaitToken finished, cannot set result!"), 9);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
