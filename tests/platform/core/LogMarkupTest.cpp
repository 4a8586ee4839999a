// The colour markup of log texts as a terminal shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogMarkup.h"

namespace {

struct MarkupCase {
    std::string text;
    std::string shown;
};

TEST(LogMarkup, ColourTagsBecomeAnsiSequencesAndEverythingElseStays) {
    const std::vector<MarkupCase> cases = {
        {"<color=green>BackendManager init success</color>", "\x1b[32mBackendManager init success\x1b[0m"},
        {"<color=red>Cannot load the template of window: nope</color>\nPath: Window/nope",
         "\x1b[31mCannot load the template of window: nope\x1b[0m\nPath: Window/nope"},
        {"<color=#FF8000>warm</color> cold", "\x1b[38;2;255;128;0mwarm\x1b[0m cold"},
        {"<color=#ff800080>with alpha</color>", "\x1b[38;2;255;128;0mwith alpha\x1b[0m"},
        {"<color=\"yellow\">quoted</color>", "\x1b[33mquoted\x1b[0m"},
        {"<color=RED>upper</color>", "\x1b[31mupper\x1b[0m"},
        // A closing tag goes back to the colour around it.
        {"<color=red>a <color=green>b</color> c</color>", "\x1b[31ma \x1b[32mb\x1b[0m\x1b[31m c\x1b[0m"},
        // A colour left open is reset at the end of the line.
        {"<color=red>Không hoạt động vì SoundManager chưa có Instance",
         "\x1b[31mKhông hoạt động vì SoundManager chưa có Instance\x1b[0m"},
        // What is not a colour stays as written, its closing tag too.
        {"<color=sparkly>x</color>", "<color=sparkly>x</color>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<color=red>a <color=nope>b</color> c</color>", "\x1b[31ma <color=nope>b</color> c\x1b[0m"},
        {"</color> stray", "</color> stray"},
        {"<color=green", "<color=green"},
        {"a < b > c", "a < b > c"},
        {"", ""},
    };
    for (const MarkupCase& c : cases) EXPECT_EQ(platform::RenderLogMarkupAsAnsi(c.text), c.shown) << c.text;
}

}  // namespace
