/*
 * Prints state hashes and records input while a run plays. Prepare comes first, Attach connects
 * the hash inputs and the input source, AfterFrame and Paused follow each frame, and Finish closes
 * the run. The recorder exists only when a record path was given, and its presence switches
 * recording on.
 */
#include "app/RunChecks.h"

#include <fstream>

#include "platform/core/StateHash.h"
#include "savegame/tree/SaveTreeHash.h"

namespace player {

RunChecks::RunChecks(const PlayerOptions& options, std::ostream& hashOut)
    : m_hashEvery(options.hashEvery), m_recordPath(options.recordInput), m_hashOut(hashOut) {
    if (!m_recordPath.empty()) m_recorder.emplace();
}

bool RunChecks::Prepare(std::string* error) {
    if (m_recordPath.empty()) return true;
    // Opening with trunc empties an existing record even if the run later fails.
    std::ofstream out(m_recordPath, std::ios::binary | std::ios::trunc);
    if (out) return true;
    if (error) *error = "--record-input: cannot write \"" + m_recordPath + "\"";
    return false;
}

void RunChecks::Attach(platform::Engine& engine, InputScript* script, Autopilot* autopilot) {
    auto& inputs = engine.Module<platform::StateHashInputs>();
    inputs.Add("scene objects",
               [&engine](platform::StateHash& hash) { platform::HashSceneObjects(engine, hash); });
    inputs.Add("save values", &Morvane::SaveGameSystem::HashDefaultSaveTree);
    if (!script && !autopilot && !m_recorder) return;
    // The recorder goes last to see what script and autopilot fed. The captured pointers, this
    // included, must outlive the source.
    engine.input().SetSource([this, script, autopilot](std::int64_t frame, platform::InputState& state) {
        if (script) script->Apply(frame, state);
        if (autopilot) autopilot->Drive(frame, state);
        if (m_recorder) m_recorder->Observe(frame, state);
    });
}

void RunChecks::Paused(std::int64_t frame, bool paused) {
    if (m_recorder) m_recorder->Pause(frame, paused);
}

void RunChecks::PrintHash(platform::Engine& engine, std::int64_t frame) {
    const std::string value = engine.Module<platform::StateHashInputs>().Compute().Hex();
    m_hashOut << "hash " << frame << " " << value << std::endl;
    m_lastHashed = frame;
}

void RunChecks::AfterFrame(platform::Engine& engine, std::int64_t frame) {
    // Testing for zero first also avoids a modulo by zero.
    if (m_hashEvery > 0 && frame % m_hashEvery == 0) PrintHash(engine, frame);
}

bool RunChecks::Finish(platform::Engine& engine, std::int64_t lastFrame, std::string* error) {
    // With hashes every 60 frames, a run ending at 130 gets one more line; one ending at 120 does
    // not.
    if (m_hashEvery > 0 && m_lastHashed != lastFrame) PrintHash(engine, lastFrame);
    if (!m_recorder) return true;
    return m_recorder->Write(m_recordPath, lastFrame, error);
}

}  // namespace player
