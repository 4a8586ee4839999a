/*
 * Checks an observable string that is written on another thread while the main thread reads and
 * observes it. The written value can be read back at once, but its announcement is left for the
 * next dispatcher pass, so observers run on the main thread only.
 */
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "reactive/variable/VariableRx.h"
#include "tests/reactive/OffMainThread.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class VariableRxThreadedTest : public ReactiveTest {};

// A value written on a worker while the main thread reads it: every read sees
// a whole value, and every assignment is announced once on the main thread.
TEST_F(VariableRxThreadedTest, ReadsDuringWorkerAssignmentsSeeWholeValuesAndEveryOneIsAnnounced) {
    StartDispatcher();
    VariableRx<std::string> v(std::string(64, 'a'));
    // No atomic is needed, since the observer runs on the main thread, the same one that reads the
    // count.
    int announced = 0;
    v.Subscribe([&](const std::string&) { ++announced; });
    std::atomic<bool> done{false};
    ThreadGroup writer;
    writer.Start([&] {
        // Each text repeats one letter, so a read that mixed two writes would show differing
        // letters or a wrong length. The last index is 499, which is odd, so the final value is
        // all b.
        for (int i = 0; i < 500; ++i) v.set_Value(std::string(64, i % 2 ? 'b' : 'c'));
        done = true;
    });
    int torn = 0;
    const auto end = std::chrono::steady_clock::now() + kThreadBound;
    // The time limit ends the loop even if the writer never sets its flag; the join below then
    // reports the stuck thread.
    while (!done && std::chrono::steady_clock::now() < end) {
        std::string s = v.Value();
        if (s.size() != 64 || s.find_first_not_of(s[0]) != std::string::npos) ++torn;
    }
    writer.JoinWithinBound();
    // One frame must deliver all 500 waiting announcements. Merging assignments that pile up
    // between passes would make the count too low.
    engine->RunFrame();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(announced, 500);
    EXPECT_EQ(v.Value(), std::string(64, 'b'));
}

TEST_F(VariableRxThreadedTest, OffMainAssignmentReadsBackAtOnceAndIsAnnouncedAtTheNextPass) {
    StartDispatcher();
    VariableRx<std::string> v;
    std::vector<std::string> seen;
    std::vector<bool> onMain;
    v.Subscribe([&](const std::string& x) {
        seen.push_back(x);
        onMain.push_back(MorvaneRx::IsMainThread());
    });
    OffMain([&] { v.set_Value("from worker"); });
    EXPECT_EQ(v.Value(), "from worker");
    EXPECT_TRUE(seen.empty());
    engine->RunFrame();
    EXPECT_EQ(seen, std::vector<std::string>{"from worker"});
    EXPECT_EQ(onMain, std::vector<bool>{true});
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
