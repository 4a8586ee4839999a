// The sample's background jobs: the stress emission and the awaited race.
#include "platform/core/Tasks.h"
#include "tests/reactive/OffMainThread.h"
#include "tests/reactive/sample/SampleFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

using TestMorvaneRxThreadedTest = SampleTest;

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
