#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "reactive/variable/VariableRx.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class VariableRxThreadedTest : public ReactiveTest {};

// A value written on a worker while the main thread reads it: every read sees
// a whole value, and every assignment is announced once on the main thread.
TEST_F(VariableRxThreadedTest, ReadsDuringWorkerAssignmentsSeeWholeValuesAndEveryOneIsAnnounced) {
    StartDispatcher();
    VariableRx<std::string> v(std::string(64, 'a'));
    int announced = 0;
    v.Subscribe([&](const std::string&) { ++announced; });
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 500; ++i) v.set_Value(std::string(64, i % 2 ? 'b' : 'c'));
        done = true;
    });
    int torn = 0;
    while (!done) {
        std::string s = v.Value();
        if (s.size() != 64 || s.find_first_not_of(s[0]) != std::string::npos) ++torn;
    }
    writer.join();
    engine->RunFrame();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(announced, 500);
    EXPECT_EQ(v.Value(), std::string(64, 'b'));
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
