#include <atomic>
#include <thread>
#include <vector>

#include "reactive/legacy/WaitToken.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class LegacyWaitTokenThreadedTest : public ReactiveTest {};

// Leaders finished on several threads at once: the follower takes exactly one
// outcome, and each callback runs exactly once, on the main thread.
TEST_F(LegacyWaitTokenThreadedTest, RacingLeadersFinishTheFollowerOnce) {
    StartDispatcher();
    for (int round = 0; round < 20; ++round) {
        auto follower = OldWaitToken::WaitToken<int>::Create();
        std::atomic<int> calls{0};
        std::atomic<int> offMain{0};
        follower->OnFinish([&](OldWaitToken::WaitToken<int>&) {
            ++calls;
            if (!MorvaneRx::IsMainThread()) ++offMain;
        });
        std::vector<std::shared_ptr<OldWaitToken::WaitToken<int>>> leaders;
        for (int i = 0; i < 4; ++i) {
            leaders.push_back(OldWaitToken::WaitToken<int>::Create());
            leaders.back()->NotifyOtherWhenFinished(follower);
        }
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { leaders[static_cast<std::size_t>(i)]->SetResult(i); });
        // A callback registered while the leaders race runs once as well.
        follower->OnFinish([&](OldWaitToken::WaitToken<int>&) { ++calls; });
        for (auto& t : threads) t.join();
        engine->RunFrame();
        ASSERT_TRUE(follower->IsSucceeded());
        EXPECT_GE(follower->Result(), 0);
        EXPECT_LT(follower->Result(), 4);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(offMain, 0);
        EXPECT_EQ(log.Count("WaitToken finished, cannot set result!"), 3 * (round + 1));
    }
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
