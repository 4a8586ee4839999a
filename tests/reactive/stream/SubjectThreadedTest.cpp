// Subjects emitted from other threads.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "reactive/Subject.h"
#include "reactive/SubscribeExtension.h"
#include "tests/reactive/OffMainThread.h"
#include "tests/reactive/ReactiveFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

class SubjectThreadedTest : public ReactiveTest {
protected:
    void SetUp() override {
        ReactiveTest::SetUp();
        StartDispatcher();
    }
};

TEST_F(SubjectThreadedTest, EmissionFromAnotherThreadRunsAtNextPassOnMainThread) {
    Subject<std::string> s;
    std::vector<std::string> got;
    std::thread::id seenOn;
    Subscribe(s, [&](const std::string& v) {
        got.push_back(v);
        seenOn = std::this_thread::get_id();
    });
    std::string value = "first";
    // The value is copied when the emission is handed over, so the change on the next line does
    // not reach the observer.
    OffMain([&] { s.Emit(value); });
    value = "changed";
    EXPECT_TRUE(got.empty());
    engine->RunFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"first"}));
    EXPECT_EQ(seenOn, std::this_thread::get_id());
}

TEST_F(SubjectThreadedTest, HandedOverEmissionOfDisposedSubjectDoesNothing) {
    Subject<int> s;
    int calls = 0;
    Subscribe(s, [&](int) { ++calls; });
    OffMain([&] { s.Emit(1); });
    // The emission is already waiting for the main thread here, so whether the subject is disposed
    // has to be checked when it is delivered, not only when it is requested.
    s.Dispose();
    engine->RunFrame();
    EXPECT_EQ(calls, 0);
}

// The publisher lets its subject go between the hand-over and the pass: the
// handed-over emission finds it gone and calls nobody.
TEST_F(SubjectThreadedTest, HandedOverEmissionOfADestroyedSubjectDoesNothing) {
    int calls = 0;
    auto s = std::make_unique<Subject<int>>();
    Subscribe(*s, [&](int) { ++calls; });
    OffMain([&] { s->Emit(1); });
    s.reset();
    engine->RunFrame();
    EXPECT_EQ(calls, 0);
    // An emission that failed with an exception would call nobody either, so the log is checked as
    // well.
    EXPECT_TRUE(log.Texts(platform::LogLevel::Exception).empty());
}

TEST_F(SubjectThreadedTest, CallingThreadSubjectEmitsOnTheCallingThread) {
    // Passing false makes the subject call its observers on whichever thread emits, with no
    // hand-over to the main thread.
    Subject<int> s(false);
    std::thread::id seenOn;
    Subscribe(s, [&](int) { seenOn = std::this_thread::get_id(); });
    std::thread::id worker;
    OffMain([&] {
        worker = std::this_thread::get_id();
        s.Emit(1);
    });
    // No frame is run before this check: the observer was called before Emit returned on the
    // worker.
    EXPECT_EQ(seenOn, worker);
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
