// The sample component driven the way a player would: clicks and keys.
#include "tests/reactive/sample/SampleFixture.h"

namespace Morvane::RxSystem::testing {
namespace {

using TestMorvaneRxTest = SampleTest;

TEST_F(TestMorvaneRxTest, ClicksRunActionsNowAndAfterTheDelay) {
    Click(0);
    EXPECT_TRUE(log.Contains("RunAction on main thread"));
    // Click runs two frames, and the delayed action must still be pending after them.
    Click(1);
    EXPECT_FALSE(log.Contains("RunActionDelay done"));
    engine->AdvanceSeconds(1.1f);
    EXPECT_TRUE(log.Contains("RunActionDelay done"));
}

TEST_F(TestMorvaneRxTest, KeyTwoEmitsTheSubject) {
    Press("2");
    // Press releases the key and runs one more frame, so this counts as a new key press and not as
    // a key held down.
    Press("2");
    EXPECT_EQ(sample->emitCount(), 2);
    EXPECT_TRUE(log.Contains("Subject emitted 2"));
    EXPECT_EQ(log.Count("Subject first emission 1"), 1);
}

TEST_F(TestMorvaneRxTest, KeyThreeTimesOutBeforeTheTokenFinishes) {
    Press("3");
    // The time-out lies between 2.5 and 3.5 seconds. The token's own finish comes later still, so
    // its line is absent at the end.
    engine->AdvanceSeconds(2.5f);
    EXPECT_FALSE(log.Contains("Wait TimeOut"));
    engine->AdvanceSeconds(1);
    EXPECT_TRUE(log.Contains("Wait TimeOut"));
    EXPECT_FALSE(log.Contains("Wt finished"));
}

TEST_F(TestMorvaneRxTest, ShorterFinishIsSeenByTheTimeOut) {
    sample->finishSeconds = 1;
    Press("3");
    engine->AdvanceSeconds(1.5f);
    EXPECT_TRUE(log.Contains("Wt finished"));
}

TEST_F(TestMorvaneRxTest, DelayLogAfterThreeSeconds) {
    sample->DelayLog();
    // Checks at 2.9 and about 3.1 seconds enclose the three-second delay from both sides.
    engine->AdvanceSeconds(2.9f);
    EXPECT_FALSE(log.Contains("Delay 3s done"));
    engine->AdvanceSeconds(0.2f);
    EXPECT_TRUE(log.Contains("Delay 3s done"));
}

}  // namespace
}  // namespace Morvane::RxSystem::testing
