#pragma once
// The player's input script: one command per line, at a frame number.
//
//   # comment
//   10 down 540 960     finger (and left mouse button) down at a screen point
//   12 move 600 960     finger moves while down
//   14 up               finger lifted
//   20 key space down   a key pressed (or "up")
//   60 pause            the application goes to the background (and "resume")
//   90 quit             asks the application to quit
//
// Frames count from 1; commands of one frame apply in file order.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Input.h"

namespace player {

struct InputCommand {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Pause, Resume, Quit };
    std::int64_t frame = 0;
    Kind kind = Kind::Down;
    platform::Vector2 point{0};
    std::string key;
};

class InputScript {
public:
    // Parses a script; on a bad line returns nullopt and sets `error`, when
    // given, to "line N: reason".
    static std::optional<InputScript> Parse(const std::string& text, std::string* error = nullptr);
    // Reads and parses a file; on failure `error`, when given, names the file and the reason.
    static std::optional<InputScript> Load(const std::string& path, std::string* error = nullptr);

    // Applies this frame's commands to the state the engine takes next.
    void Apply(std::int64_t frame, platform::InputState& state);
    bool quitRequested() const { return m_quit; }
    // Pause (true) and resume (false) events applied since the last call, in order.
    std::vector<bool> TakePauseEvents() { return std::exchange(m_pauses, {}); }
    // True once the last command's frame has passed.
    bool Finished(std::int64_t frame) const;
    const std::vector<InputCommand>& commands() const { return m_commands; }

private:
    std::vector<InputCommand> m_commands;  // sorted by frame, stable
    std::size_t m_next = 0;
    bool m_quit = false;
    std::vector<bool> m_pauses;
};

}  // namespace player
