// The input record: what the engine took frame by frame, written as an input
// script that replays to the same states, closed by a quit.

#include <gtest/gtest.h>

#include <vector>

#include "app/InputRecorder.h"
#include "app/InputScript.h"

using player::InputRecorder;
using player::InputScript;

namespace {

// One frame's result, held as a copy because Play goes on changing the same state.
struct Frame {
    platform::InputState state;
    std::vector<bool> pauses;
};

// Feeds `script` for `frames` frames into one state, as the engine's input
// source does, keeping each frame's state; records it when given a recorder.
std::vector<Frame> Play(InputScript script, int frames, InputRecorder* recorder = nullptr) {
    std::vector<Frame> out;
    // One state lives through all frames, so a key pressed on frame 2 stays held until a later
    // command releases it.
    platform::InputState state;
    // Frames count from 1, as in the scripts.
    for (int f = 1; f <= frames; ++f) {
        script.Apply(f, state);
        if (recorder) recorder->Observe(f, state);
        // The pause events are taken once per frame and kept here, so the recorder and the caller
        // see the same list.
        Frame frame{state, script.TakePauseEvents()};
        if (recorder)
            for (bool p : frame.pauses) recorder->Pause(f, p);
        out.push_back(frame);
    }
    return out;
}

bool Same(const platform::InputState& a, const platform::InputState& b) {
    // The finger counts are compared first, which keeps the index in the loop below within both
    // lists. Fingers are then compared by position alone.
    if (a.fingers.size() != b.fingers.size() || a.keys != b.keys || a.mousePosition != b.mousePosition ||
        a.mouseButtons != b.mouseButtons)
        return false;
    for (std::size_t i = 0; i < a.fingers.size(); ++i)
        if (a.fingers[i].position != b.fingers[i].position) return false;
    return true;
}

TEST(InputRecorder, ARecordReplaysToTheSameStatesAndEndsWithAQuit) {
    // Covers keys that overlap touches, a move with no finger down, a pause and resume, and
    // numbers written in several forms. The last command is on frame 10, but 12 frames are played,
    // so the record must also keep the idle end.
    const auto original = InputScript::Parse(R"(
        2 key a down
        3 down 10.25 20.5
        3 key b down
        4 move 11 0.1
        6 up
        6 key a up
        7 move 300 400
        8 pause
        9 resume
        9 down 1e-3 -5
        10 key b up
        10 up)");
    ASSERT_TRUE(original);
    InputRecorder recorder;
    const std::vector<Frame> played = Play(*original, 12, &recorder);
    const std::string text = recorder.Script(12);
    std::string error;
    const auto replay = InputScript::Parse(text, &error);
    ASSERT_TRUE(replay) << error << "\n" << text;
    // The closing quit falls on the frame given to Script, not on frame 10 where the input ended.
    EXPECT_EQ(replay->commands().back().frame, 12);
    EXPECT_EQ(replay->commands().back().kind, player::InputCommand::Kind::Quit);
    const std::vector<Frame> replayed = Play(*replay, 12);
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_TRUE(Same(played[i].state, replayed[i].state)) << "frame " << i + 1 << "\n" << text;
        EXPECT_EQ(played[i].pauses, replayed[i].pauses) << "frame " << i + 1;
    }
    EXPECT_NE(text.find("\n4 move 11 0.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n7 move 300 400\n"), std::string::npos) << text;  // the mouse, no finger down
    // The text may differ from the source while the value stays: 1e-3 comes back as 0.001.
    EXPECT_NE(text.find("\n9 down 0.001 -5\n"), std::string::npos) << text;
}

TEST(InputRecorder, KeepsOnlyWhatTheScriptFormatHolds) {
    InputRecorder recorder;
    platform::InputState state;
    // A name with a space would split into two words and a # begins a comment, so of these three
    // keys just x can be written.
    state.keys = {"left shift", "a#b", "x"};
    recorder.Observe(1, state);
    // The end frame 0 lies before the recorded frame 1, and the quit is still written on frame 1,
    // so it never comes ahead of the last command.
    EXPECT_EQ(recorder.Script(0),
              "# The input of a player run, recorded frame by frame; it ends where the run stopped.\n"
              "1 key x down\n"
              "1 quit\n");
}

}  // namespace
