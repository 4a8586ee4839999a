// Step routines frame by frame on the virtual clock.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// Checks when step routines resume, by letting small coroutines append labels to g_steps and
// comparing that list after a known number of engine frames. Starting a routine runs it up to its
// first pending wait; after that, RunFrame moves the virtual clock on and resumes what is due. The
// list is shared by these tests, so the fixture and the table test clear it before they start a
// routine. The later tests cover stopping, refused starts, exceptions and the order in which
// routines due in one frame go on.
std::vector<std::string> g_steps;

// Adds nothing of its own: routines are started on a behaviour, and the active state of its object
// decides whether they may run.
struct Host : Behaviour {};

Routine Frames() {
    g_steps.push_back("a");
    co_yield nullptr;
    g_steps.push_back("b");
    co_yield WaitForNextFrame{};
    g_steps.push_back("c");
}

Routine Seconds(float s) {
    co_yield WaitForSeconds{s};
    g_steps.push_back("scaled");
}

Routine Realtime(float s) {
    co_yield WaitForRealSeconds{s};
    g_steps.push_back("real");
}

Routine Until(bool* flag) {
    // The lambda copies the pointer, not the bool, so each poll reads the caller's current value.
    // The bool must therefore outlive the wait.
    co_yield WaitUntil{[flag] { return *flag; }};
    g_steps.push_back("until");
}

Routine Child() {
    g_steps.push_back("child.start");
    co_yield nullptr;
    g_steps.push_back("child.end");
}

Routine Parent() {
    g_steps.push_back("parent.start");
    // The child runs at once up to its own first wait, and the parent stays suspended here until
    // the child has ended.
    co_yield Child();
    g_steps.push_back("parent.end");
}

Routine EndOfFrame() {
    co_yield WaitForFrameEnd{};
    g_steps.push_back("eof");
}

Routine Forever() {
    for (;;) {
        // The push comes before the wait, so the start itself gives one tick and n further frames
        // give n + 1 in total.
        g_steps.push_back("tick");
        co_yield nullptr;
    }
}

Routine Throws() {
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

struct Done : CustomWait {
    int polls = 0;
    int until = 0;
    // Counts first and compares afterwards. With until = 3 the polls give 1 < 3, 2 < 3 and 3 < 3,
    // so the third poll ends the wait.
    bool keepWaiting() override { return ++polls < until; }
};

// Shared ownership lets the test go on reading polls after the routine has finished with the wait.
Routine Custom(std::shared_ptr<Done> d) {
    co_yield d;
    g_steps.push_back("custom");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_steps.clear();
        host = engine.CreateObject("host")->AddComponent<Host>();
    }
    Engine engine;
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsToTheFirstWaitBeforeStartReturnsThenOneStepPerFrame) {
    host->StartRoutine(Frames());
    EXPECT_EQ(g_steps, std::vector<std::string>{"a"});
    engine.RunFrame();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a", "b"}));
    engine.RunFrame();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a", "b", "c"}));
    // Running off the end of the body removes the routine in that same frame; no extra frame is
    // needed to clean up.
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// Frames at 1/60 s: the frame in which each wait ends, as a table.
struct TimedCase {
    const char* name;
    float timeScale;
    float seconds;
    bool realtime;
    int framesUntilResume;  // -1: never within 600 frames
    // GoogleTest finds this by argument lookup and prints the case by its name instead of as raw
    // bytes.
    friend void PrintTo(const TimedCase& c, std::ostream* os) { *os << c.name; }
};

class TimedWaits : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedWaits, ResumeOnTheFirstFrameAtOrPastTheirTime) {
    const TimedCase c = GetParam();
    // This suite does not use the RoutineTest fixture, so it has to clear the shared list itself.
    g_steps.clear();
    Engine engine;
    auto* h = engine.CreateObject("h")->AddComponent<Host>();
    Time::set_timeScale(c.timeScale);
    h->StartRoutine(c.realtime ? Realtime(c.seconds) : Seconds(c.seconds));
    int frame = 0;
    // 600 frames are ten seconds of virtual time, which bounds the loop for a wait that never
    // ends; an empty list then counts as -1.
    while (g_steps.empty() && frame < 600) {
        engine.RunFrame();
        ++frame;
    }
    EXPECT_EQ(g_steps.empty() ? -1 : frame, c.framesUntilResume);
}

// At half speed a frame adds 1/120 s of scaled time, so 1 s takes 120 frames, while 0.5 s of real
// time takes 30 frames even at scale 0. A scaled wait of zero still costs one frame. The case
// names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TimedWaits,
                         ::testing::Values(TimedCase{"scaled_1s", 1.0f, 1.0f, false, 60},
                                           TimedCase{"scaled_half_speed", 0.5f, 1.0f, false, 120},
                                           TimedCase{"scaled_stopped", 0.0f, 0.1f, false, -1},
                                           TimedCase{"scaled_zero_wait", 1.0f, 0.0f, false, 1},
                                           TimedCase{"real_1s", 1.0f, 1.0f, true, 60},
                                           TimedCase{"real_at_scale_0", 0.0f, 0.5f, true, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, PolledWaitThatIsAlreadyOverGoesOnInTheSameFrame) {
    bool flag = true;
    host->StartRoutine(Until(&flag));
    EXPECT_EQ(g_steps, std::vector<std::string>{"until"});

    g_steps.clear();
    flag = false;
    // The poll made by the start and those of the next three frames see false. The flag is then
    // set between frames, and the following frame resumes the routine.
    host->StartRoutine(Until(&flag));
    engine.RunFrames(3);
    EXPECT_TRUE(g_steps.empty());
    flag = true;
    engine.RunFrame();
    EXPECT_EQ(g_steps, std::vector<std::string>{"until"});
}

TEST_F(RoutineTest, CustomWaitIsPolledAtOnceThenOncePerFrame) {
    auto d = std::make_shared<Done>();
    d->until = 3;
    host->StartRoutine(Custom(d));
    // The first poll happens inside StartRoutine, so until = 3 needs only two frames.
    EXPECT_EQ(d->polls, 1);
    engine.RunFrame();
    EXPECT_EQ(d->polls, 2);
    EXPECT_TRUE(g_steps.empty());
    engine.RunFrame();
    EXPECT_EQ(d->polls, 3);
    EXPECT_EQ(g_steps, std::vector<std::string>{"custom"});
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    host->StartRoutine(Parent());
    EXPECT_EQ(g_steps, (std::vector<std::string>{"parent.start", "child.start"}));
    engine.RunFrame();
    // The parent goes on in the frame in which its child ends, so both end labels appear after a
    // single RunFrame.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"parent.start", "child.start", "child.end", "parent.end"}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdate) {
    host->StartRoutine(EndOfFrame());
    EXPECT_TRUE(g_steps.empty());
    engine.RunFrame();
    EXPECT_EQ(g_steps, std::vector<std::string>{"eof"});
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
    RoutineHandle h = host->StartRoutine(Forever());
    engine.RunFrame();
    host->StopRoutine(h);
    engine.RunFrames(2);
    // One tick comes from the start and one from the frame before the stop; the two frames after
    // it add none.
    EXPECT_EQ(g_steps.size(), 2u);

    g_steps.clear();
    host->StartRoutine(Forever());
    host->gameObject()->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(g_steps.size(), 1u) << "deactivation stops the routine";
    host->gameObject()->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(g_steps.size(), 1u) << "reactivation does not restart it";

    g_steps.clear();
    host->StartRoutine(Forever());
    engine.Destroy(host->gameObject());
    engine.RunFrames(3);
    EXPECT_EQ(g_steps.size(), 2u) << "it runs in the frame of the Destroy call, which ends that frame";
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedAndLogged) {
    LogCapture log;
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(Forever());
    EXPECT_FALSE(h.IsValid());
    // Calling Forever() only builds the routine. Its body has not begun when the start is refused,
    // so not even the first tick is recorded.
    EXPECT_TRUE(g_steps.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Routine couldn't be started because the game object 'host' is inactive"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALog) {
    LogCapture log;
    // The throw lies behind the first wait, so this call returns normally. The exception is raised
    // during RunFrame, which turns it into a log entry instead of passing it on to its caller.
    host->StartRoutine(Throws());
    engine.RunFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, FixedStepWaitsFollowScaledTime) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = engine.CreateObject("c")->AddComponent<Counter>();
    engine.RunFrame();  // Start
    // Drops whatever the first frame counted, so that the next second is measured alone: 1.0 s /
    // 0.02 s = 50 steps.
    c->fixed = 0;
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(c->fixed, 50) << "0.02 s fixed step";
    Time::set_timeScale(0);
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(c->fixed, 50) << "no fixed steps while time is stopped";
}

// Routines due in one frame on waits of different kinds resume in start order,
// and a poll is tested at its turn, after the earlier routines of the frame.
Routine Labelled(std::string label, int kind, bool* flag) {
    // Both timed waits last 0.01 s, less than a frame of 1/60 s (about 0.0167 s), so they are due
    // in the first frame, just like the plain frame wait.
    switch (kind) {
        case 0:
            co_yield WaitForSeconds{0.01f};
            break;
        case 1:
            co_yield nullptr;
            break;
        case 2:
            co_yield WaitForRealSeconds{0.01f};
            break;
        default:
            co_yield WaitUntil{[flag] { return *flag; }};
            break;
    }
    g_steps.push_back(label);
    // Set while the frame's pass is still going on, so a poll whose turn comes later in the same
    // pass already sees it.
    if (flag) *flag = true;
}

TEST_F(RoutineTest, DueRoutinesOfEveryKindResumeInStartOrder) {
    bool flag = false;
    host->StartRoutine(Labelled("realtime", 2, nullptr));
    host->StartRoutine(Labelled("frame", 1, nullptr));
    host->StartRoutine(Labelled("scaled", 0, &flag));  // sets the flag the poll below waits for
    // The poll at the start fails because the flag is still false. In the frame, "scaled" resumes
    // first and sets it, so this routine goes on in the same frame. Testing the polls ahead of the
    // timed waits would leave "poll" out of the list.
    host->StartRoutine(Labelled("poll", 3, &flag));
    host->StartRoutine(Labelled("also scaled", 0, nullptr));
    engine.RunFrame();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"realtime", "frame", "scaled", "poll", "also scaled"}));
}

Routine WaitThenNote(float seconds, std::string label) {
    co_yield WaitForSeconds{seconds};
    g_steps.push_back(label);
}

TEST_F(RoutineTest, StoppedTimeWaitsNeverResumeAndOldHandlesNeverStopNewRoutines) {
    // Many long waits stopped and restarted: their slots are reused and the
    // stopped waits are dropped, never resumed.
    std::vector<RoutineHandle> old;
    // 0.05 s is about three frames, well inside the 0.2 s advanced below, so a stopped wait that
    // still resumed would show up as "stopped".
    for (int i = 0; i < 300; ++i) old.push_back(host->StartRoutine(WaitThenNote(0.05f, "stopped")));
    for (RoutineHandle h : old) host->StopRoutine(h);
    RoutineHandle kept = host->StartRoutine(WaitThenNote(0.1f, "kept"));
    for (RoutineHandle h : old) {
        EXPECT_FALSE(engine.routines().IsRunning(h));
        host->StopRoutine(h);  // a stale handle: must not reach the routine now in its slot
    }
    EXPECT_TRUE(engine.routines().IsRunning(kept));
    EXPECT_EQ(engine.routines().runningCount(), 1u);
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(g_steps, std::vector<std::string>{"kept"});
}

Routine StopsOther(RoutineHandle* other, std::string label) {
    co_yield nullptr;
    g_steps.push_back(label);
    // The handle is read through the pointer only now, after the wait, so the caller can fill it
    // in after this routine has started.
    Engine::Require().routines().Stop(*other);
}

TEST_F(RoutineTest, ARoutineStoppedByAnEarlierOneInTheSamePassDoesNotResume) {
    RoutineHandle second;
    host->StartRoutine(StopsOther(&second, "first"));
    // The first routine was given the address of second before this assignment. Both are due in
    // the next frame; "first" has the earlier turn and stops this one before it can add its label.
    second = host->StartRoutine(StopsOther(&second, "second"));
    engine.RunFrame();
    EXPECT_EQ(g_steps, std::vector<std::string>{"first"});
    // One routine ended by itself and the other was stopped, and neither is still counted.
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

}  // namespace
