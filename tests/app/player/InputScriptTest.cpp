// The player's input script: parsing, and the input state it feeds frame by frame.

#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "platform/core/Engine.h"

using player::InputScript;

namespace {

// Gives script text to InputScript::Parse and checks both outcomes: a bad script fails with an
// exact message, a good one plays back through Apply. The error table pairs a text with its whole
// message, so the wording and the reported line are both fixed. The playback tests call Apply with
// rising frame numbers, directly or as the engine's input source. They read the effects from the
// engine's input, from quitRequested, and from TakePauseEvents, which empties its list as it hands
// it over.
struct BadLine {
    const char* text;
    const char* error;
    friend void PrintTo(const BadLine& c, std::ostream* os) { *os << c.text; }
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLineAndTheReason) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(BadLine{"x down 1 2", "line 1: expected a frame number >= 1, got \"x\""},
                      BadLine{"# c\n0 up", "line 2: expected a frame number >= 1, got \"0\""},
                      BadLine{"3", "line 1: missing command"},
                      BadLine{"3 down 1", "line 1: \"down\" needs x and y"},
                      BadLine{"3 up 4", "line 1: \"up\" takes no arguments"},
                      BadLine{"3 key a sideways", "line 1: \"key\" needs a name and down or up"},
                      BadLine{"3 jump", "line 1: unknown command \"jump\""}));

TEST(InputScript, PauseAndResumeAreHandedOverOnceInOrder) {
    std::string error;
    auto script = InputScript::Parse("3 pause\n3 resume\n5 pause\n", &error);
    ASSERT_TRUE(script) << error;
    platform::InputState state;
    script->Apply(2, state);
    EXPECT_TRUE(script->TakePauseEvents().empty());
    // Frame 3 is skipped here, yet both its events must come out, so Apply takes in what fell due
    // since the last call. True is a pause, false a resume.
    script->Apply(4, state);
    EXPECT_EQ(script->TakePauseEvents(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(script->TakePauseEvents().empty());
    script->Apply(5, state);
    EXPECT_EQ(script->TakePauseEvents(), std::vector<bool>{true});
}

TEST(InputScript, FeedsTouchPhasesMouseAndKeysFrameByFrame) {
    std::string error;
    auto script = InputScript::Parse(
        "2 down 10 20\n3 move 15 20\n4 move 15 20\n5 up\n5 key space down\n7 quit\n", &error);
    ASSERT_TRUE(script) << error;
    platform::Engine engine;
    // The source holds script by reference; script is declared before engine and so outlives it.
    engine.input().SetSource([&](std::int64_t frame, platform::InputState& s) { script->Apply(frame, s); });
    using platform::TouchPhase;
    std::vector<std::string> seen;
    for (int f = 1; f <= 7; ++f) {
        engine.RunFrame();
        const platform::Input& in = engine.input();
        std::string line = std::to_string(f) + ":";
        // Phases print as numbers: 0 for the touch down, 1 for a move to a new place, 2 when frame
        // 4 repeats the position 15 20, 3 for the up.
        for (auto& t : in.touches()) line += " touch" + std::to_string(static_cast<int>(t.phase));
        if (in.GetMouseButtonDown(0)) line += " mouse-down";
        if (in.GetMouseButtonUp(0)) line += " mouse-up";
        if (in.GetKeyDown("space")) line += " space";
        seen.push_back(line);
    }
    // Frame 6 is empty because the touch is gone one frame after its up, and space, still held, is
    // no longer newly down.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:", "2: touch0 mouse-down", "3: touch1", "4: touch2",
                                              "5: touch3 mouse-up space", "6:", "7:"}));
    EXPECT_TRUE(script->quitRequested());
    EXPECT_TRUE(script->TakePauseEvents().empty());
    EXPECT_TRUE(script->Finished(8));
}

}  // namespace
