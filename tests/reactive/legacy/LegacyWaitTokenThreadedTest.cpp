/*
 * Finishes older tokens away from the main thread and checks what arrives there. State moves from
 * leader to follower at once, on whichever thread finishes the leader, while callbacks wait for
 * the main thread. So the tests first let the workers end, then run a frame, and only after that
 * look at the callbacks.
 */
#include <atomic>
#include <string>
#include <vector>

#include "reactive/legacy/WaitToken.h"
#include "tests/reactive/OffMainThread.h"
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
        // Atomic because the callbacks would touch them from worker threads if the rule under test
        // were broken.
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
        ThreadGroup threads;
        for (int i = 0; i < 4; ++i)
            threads.Start([&, i] { leaders[static_cast<std::size_t>(i)]->SetResult(i); });
        // A callback registered while the leaders race runs once as well.
        follower->OnFinish([&](OldWaitToken::WaitToken<int>&) { ++calls; });
        // All leaders must be done before the frame runs, so that the three refusals are logged
        // and the callbacks are due.
        threads.JoinWithinBound();
        engine->RunFrame();
        ASSERT_TRUE(follower->IsSucceeded());
        // Which leader wins depends on timing, so only the range 0 to 3 can be checked.
        EXPECT_GE(follower->Result(), 0);
        EXPECT_LT(follower->Result(), 4);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(offMain, 0);
        // The log is not cleared between rounds. Each round adds three refused leaders out of
        // four, so the count is 3 after the first round and 6 after the second.
        EXPECT_EQ(log.Count("WaitToken finished, cannot set result!"), 3 * (round + 1));
    }
}

TEST_F(LegacyWaitTokenThreadedTest, FinishedOffMainFollowerFinishesAtOnceAndCallsBackAfterItsLeader) {
    StartDispatcher();
    auto leader = OldWaitToken::WaitToken<int>::Create();
    auto follower = OldWaitToken::WaitToken<int>::Create();
    std::vector<std::string> trace;
    leader->OnFinish(
        [&](OldWaitToken::WaitToken<int>& t) { trace.push_back("leader " + std::to_string(t.Result())); });
    follower->OnFinish(
        [&](OldWaitToken::WaitToken<int>& t) { trace.push_back("follower " + std::to_string(t.Result())); });
    follower->WaitOtherFinished(leader);
    OffMain([&] { leader->SetResult(3); });
    // The follower has its outcome before any frame, but no callback has run yet; the frame then
    // runs the leader's before the follower's.
    EXPECT_TRUE(follower->IsSucceeded());
    EXPECT_TRUE(trace.empty());
    engine->RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"leader 3", "follower 3"}));
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
