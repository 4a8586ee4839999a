/*
 * Turns script text into a list of commands sorted by frame, then plays it into the input state.
 * Load reads a file and hands its text to Parse. Apply walks the list once with m_next, which
 * never goes back, so it needs rising frame numbers. Pauses and the quit request do not go into
 * the input state; they wait in the script until the caller asks for them.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace player {
namespace {

bool ParseFloat(const std::string& s, float& out) {
    // The whole word must be used: "12x" stops at the x and fails. from_chars ignores the locale,
    // so the decimal sign is a point on every machine.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        // Returns nullopt so that "return fail(...)" leaves Parse at once; a script with one bad
        // line yields no commands at all.
        auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        InputCommand c;
        auto fr = std::from_chars(w[0].data(), w[0].data() + w[0].size(), c.frame);
        // Refuses "0", "-3", "5x" and numbers too large for the frame type.
        if (fr.ec != std::errc() || fr.ptr != w[0].data() + w[0].size() || c.frame < 1)
            return fail("expected a frame number >= 1, got \"" + w[0] + "\"");
        if (w.size() < 2) return fail("missing command");
        const std::string& cmd = w[1];
        if (cmd == "down" || cmd == "move") {
            if (w.size() != 4 || !ParseFloat(w[2], c.point.x) || !ParseFloat(w[3], c.point.y))
                return fail("\"" + cmd + "\" needs x and y");
            c.kind = cmd == "down" ? InputCommand::Kind::Down : InputCommand::Kind::Move;
        } else if (cmd == "up" || cmd == "quit" || cmd == "pause" || cmd == "resume") {
            if (w.size() != 2) return fail("\"" + cmd + "\" takes no arguments");
            c.kind = cmd == "up"      ? InputCommand::Kind::Up
                     : cmd == "quit"  ? InputCommand::Kind::Quit
                     : cmd == "pause" ? InputCommand::Kind::Pause
                                      : InputCommand::Kind::Resume;
        } else if (cmd == "key") {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
                return fail("\"key\" needs a name and down or up");
            c.key = w[2];
            c.kind = w[3] == "down" ? InputCommand::Kind::KeyDown : InputCommand::Kind::KeyUp;
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
        script.m_commands.push_back(c);
    }
    // Stable, because order within a frame matters: "20 up" before "20 down 5 5" ends with the
    // finger down, and swapped it would end lifted.
    std::stable_sort(script.m_commands.begin(), script.m_commands.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read input script \"" + path + "\"";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    auto script = Parse(ss.str(), &why);
    if (!script && error) *error = path + ": " + why;
    return script;
}

void InputScript::Apply(std::int64_t frame, platform::InputState& state) {
    // Commands of earlier frames not yet applied are caught up here, each one once.
    while (m_next < m_commands.size() && m_commands[m_next].frame <= frame) {
        const InputCommand& c = m_commands[m_next++];
        switch (c.kind) {
            case InputCommand::Kind::Down:
                // The list is replaced, so a second down without an up moves the one finger
                // instead of adding another.
                state.fingers = {{0, c.point}};
                state.mouseButtons[0] = true;
                state.mousePosition = c.point;
                break;
            case InputCommand::Kind::Move:
                // With no finger down, a move shifts only the mouse.
                if (!state.fingers.empty()) state.fingers[0].position = c.point;
                state.mousePosition = c.point;
                break;
            case InputCommand::Kind::Up:
                state.fingers.clear();
                state.mouseButtons[0] = false;
                break;
            case InputCommand::Kind::KeyDown:
                // A key already held is not added twice.
                if (std::find(state.keys.begin(), state.keys.end(), c.key) == state.keys.end())
                    state.keys.push_back(c.key);
                break;
            case InputCommand::Kind::KeyUp:
                std::erase(state.keys, c.key);
                break;
            case InputCommand::Kind::Pause:
                m_pauses.push_back(true);
                break;
            case InputCommand::Kind::Resume:
                m_pauses.push_back(false);
                break;
            case InputCommand::Kind::Quit:
                m_quit = true;
                break;
        }
    }
}

bool InputScript::Finished(std::int64_t frame) const {
    // With the last command at frame 90, this is false at 90 and true from 91. An empty script is
    // finished at once.
    return m_next >= m_commands.size() && (m_commands.empty() || frame > m_commands.back().frame);
}

}  // namespace player
