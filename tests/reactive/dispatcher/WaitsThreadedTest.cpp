// Waits whose background job runs on the worker pool.
#include <memory>
#include <stdexcept>

#include "platform/core/Tasks.h"
#include "reactive/WaitForTaskEnd.h"
#include "tests/reactive/OffMainThread.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class WaitsThreadedTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
    }
};

TEST_F(WaitsThreadedTest, TaskEndReportsCancelAndKeepsFailure) {
    platform::CancellationTokenSource cts;
    // Canceled before the job is handed over, so the outcome does not depend on how fast a worker
    // picks it up.
    cts.Cancel();
    auto canceled = std::make_shared<WaitForTaskEnd>(platform::Task::Run([] {}, cts.Token()), true);
    // Waits for the job first, so that keepWaiting is asked about a finished task and not about
    // timing.
    canceled->task().Wait(kThreadBound);
    EXPECT_FALSE(canceled->keepWaiting());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Task Canceled"));

    auto failed = std::make_shared<WaitForTaskEnd>([] { throw std::runtime_error("job failed"); });
    failed->task().Wait(kThreadBound);
    // Polling does not throw the job's exception; it is kept in the wait, and rethrowing it proves
    // the type survived.
    EXPECT_FALSE(failed->keepWaiting());
    ASSERT_TRUE(failed->Exception());
    EXPECT_THROW(std::rethrow_exception(failed->Exception()), std::runtime_error);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
