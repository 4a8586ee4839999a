/*
 * Compares each frame's input state with the one before and writes a script line for what changed.
 * Observe keeps the last pointer and keys for that comparison, so it must see the frames in order.
 * Script joins the lines and adds the closing quit.
 */
#include "app/InputRecorder.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace player {
namespace {

// The shortest text that reads back as the same float, as the script parser reads it.
std::string Number(float value) {
    // The shortest form of a float fits in 32 characters, so the error code needs no check.
    // to_chars writes no terminating null, hence the end pointer.
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

std::string Point(const platform::Vector2& p) {
    return Number(p.x) + " " + Number(p.y);
}

// The parser splits at white space and cuts at '#'. An empty name would leave three words where it
// wants four.
bool Writable(const std::string& key) {
    return !key.empty() && std::none_of(key.begin(), key.end(), [](char c) {
        return c == '#' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

}  // namespace

void InputRecorder::Line(std::int64_t frame, const std::string& command) {
    m_lines.push_back(std::to_string(frame) + " " + command);
}

void InputRecorder::Observe(std::int64_t frame, const platform::InputState& state) {
    const bool down = !state.fingers.empty() || state.mouseButtons[0];
    const platform::Vector2 point = state.fingers.empty() ? state.mousePosition : state.fingers[0].position;
    if (down && !m_down)
        Line(frame, "down " + Point(point));
    else if (!down && m_down)
        Line(frame, "up");
    // A press already carries its point. A press at 540 960 on frame 10 and a shift to 600 960 on
    // frame 12 give "10 down 540 960" and "12 move 600 960".
    if (point != m_point && !(down && !m_down)) Line(frame, "move " + Point(point));
    m_down = down;
    m_point = point;

    for (const std::string& key : m_keys)
        if (std::find(state.keys.begin(), state.keys.end(), key) == state.keys.end())
            Line(frame, "key " + key + " up");
    for (const std::string& key : state.keys)
        if (Writable(key) && std::find(m_keys.begin(), m_keys.end(), key) == m_keys.end())
            Line(frame, "key " + key + " down");
    // Unwritable names stay out of m_keys, so they get no "up" line either.
    m_keys.clear();
    for (const std::string& key : state.keys)
        if (Writable(key)) m_keys.push_back(key);
}

void InputRecorder::Pause(std::int64_t frame, bool paused) {
    Line(frame, paused ? "pause" : "resume");
}

std::string InputRecorder::Script(std::int64_t lastFrame) const {
    std::string text =
        "# The input of a player run, recorded frame by frame; it ends where the run stopped.\n";
    for (const std::string& line : m_lines) text += line + "\n";
    // The parser refuses frames below 1, so a run that stopped at frame 0 ends with "1 quit".
    text += std::to_string(std::max<std::int64_t>(lastFrame, 1)) + " quit\n";
    return text;
}

bool InputRecorder::Write(const std::string& path, std::int64_t lastFrame, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Script(lastFrame);
    // Closing flushes the buffer, so the check below catches a late write failure as well as a
    // failed open.
    out.close();
    if (!out) {
        if (error) *error = "cannot write the input record \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace player
