#pragma once
// Records the input a run fed, frame by frame, as an input script (see
// InputScript.h) that replays it: the finger (with the left mouse button) as
// down, move and up, the mouse position while no finger is down as move, keys
// as key down and up, the application's pause and resume, and a quit at the
// frame the run stopped. Only what the script format holds is kept: the first
// finger, and key names without white space or '#'.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace player {

class InputRecorder {
public:
    // The state the engine takes at `frame`, after every source has written it.
    void Observe(std::int64_t frame, const platform::InputState& state);
    // A pause (true) or resume (false) sent to the application after `frame`.
    void Pause(std::int64_t frame, bool paused);
    // The script so far, closed by a quit at `lastFrame`.
    std::string Script(std::int64_t lastFrame) const;
    // Writes Script(lastFrame) to `path`; false with `error` set when it cannot.
    bool Write(const std::string& path, std::int64_t lastFrame, std::string* error = nullptr) const;

private:
    void Line(std::int64_t frame, const std::string& command);

    std::vector<std::string> m_lines;
    bool m_down = false;
    platform::Vector2 m_point{0};  // the finger's, or the mouse's while no finger is down
    std::vector<std::string> m_keys;
};

}  // namespace player
