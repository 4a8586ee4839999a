#pragma once
// What the player keeps of a run so that it can be checked and replayed: the
// state hash, printed on standard output as "hash FRAME VALUE" every N frames
// and at the last frame (whatever the log level), and the input record
// (--record-input). The hash's inputs are the engine's StateHashInputs: the
// player adds the scene objects and the default save database's tree; the
// game adds its own from its load-time hooks.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/PlayerOptions.h"
#include "app/autopilot/Autopilot.h"
#include "platform/core/Engine.h"

namespace player {

class RunChecks {
public:
    RunChecks(const PlayerOptions& options, std::ostream& hashOut);
    // Checks that the record file can be written (it is made empty); false
    // with `error` set when not, before the run starts.
    bool Prepare(std::string* error);
    // Adds the player's hash inputs and feeds the engine's input from `script`
    // and then `autopilot` (each when given), observed by the recorder.
    void Attach(platform::Engine& engine, InputScript* script, Autopilot* autopilot = nullptr);
    // After each frame: the pause and resume events sent to the application then.
    void Paused(std::int64_t frame, bool paused);
    // After each frame, before the stop checks.
    void AfterFrame(platform::Engine& engine, std::int64_t frame);
    // At the last frame, before the application's quit: the last hash line
    // (unless that frame had one) and the record. False with `error` set when
    // the record cannot be written.
    bool Finish(platform::Engine& engine, std::int64_t lastFrame, std::string* error);

private:
    void PrintHash(platform::Engine& engine, std::int64_t frame);

    std::int64_t m_hashEvery;
    std::string m_recordPath;
    std::ostream& m_hashOut;
    std::int64_t m_lastHashed = -1;
    std::optional<InputRecorder> m_recorder;
};

}  // namespace player
