// Keys held, pressed and released, frame by frame, as a source sets them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

// A key is down in the first frame that holds it and up in the first frame without it. Space is
// held in frames 0 and 1, so it is down in frame 0, merely held in frame 1 and up in frame 2.
// Escape is let go in frame 4, so by frame 5 its release has passed.
TEST(InputKeys, PressHoldAndReleaseAreSeenForOneFrameEach) {
    Engine engine;
    Input& in = engine.input();
    struct Row {
        std::vector<std::string> held;
        const char* key;
        bool get, down, up;
    };
    // One frame per row; "a" first appears in the third frame, after other names.
    const std::vector<Row> rows{
        {{"space"}, "space", true, true, false},
        {{"space", "escape"}, "space", true, false, false},
        {{"escape", "a"}, "space", false, false, true},
        {{"escape", "a"}, "a", true, false, false},
        {{}, "a", false, false, true},
        {{}, "escape", false, false, false},
        {{"Space"}, "space", false, false, false},  // names are exact
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // Set before the frame runs, because the frame turns the wanted keys into the state that
        // the getters report.
        in.wanted().keys = r.held;
        engine.RunFrame();
        EXPECT_EQ(in.GetKey(r.key), r.get) << "frame " << i;
        EXPECT_EQ(in.GetKeyDown(r.key), r.down) << "frame " << i;
        EXPECT_EQ(in.GetKeyUp(r.key), r.up) << "frame " << i;
        // Asking for an unknown name gives false and doesn't fail.
        EXPECT_FALSE(in.GetKey("never held")) << "frame " << i;
    }
}

TEST(InputKeys, ManyKeyNamesKeepTheirOwnState) {
    Engine engine;
    Input& in = engine.input();
    std::vector<std::string> all;
    for (int i = 0; i < 100; ++i) all.push_back("key" + std::to_string(i));
    in.wanted().keys = all;
    engine.RunFrame();
    // Drops 98 of the 100 keys at once. The two that stay are held but no longer newly pressed, so
    // GetKeyDown is false for every name.
    in.wanted().keys = {"key7", "key42"};
    engine.RunFrame();
    for (int i = 0; i < 100; ++i) {
        const std::string name = "key" + std::to_string(i);
        const bool kept = i == 7 || i == 42;
        EXPECT_EQ(in.GetKey(name), kept) << name;
        EXPECT_EQ(in.GetKeyUp(name), !kept) << name;
        EXPECT_FALSE(in.GetKeyDown(name)) << name;
    }
}

}  // namespace
