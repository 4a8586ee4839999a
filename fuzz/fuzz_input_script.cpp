// The player's input script: any text parses or names its bad line; a parsed
// script applies frame by frame to an input state until it is finished, with
// its commands in frame order.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = player::InputScript::Parse(text, &error);
    if (!script) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }
    const auto& commands = script->commands();
    for (std::size_t i = 1; i < commands.size(); ++i) FUZZ_CHECK(commands[i - 1].frame <= commands[i].frame);
    // Apply the frames that have commands (and the one after each), not every
    // frame up to a number the input may make huge.
    platform::InputState state;
    for (const auto& command : commands) {
        script->Apply(command.frame, state);
        script->Apply(command.frame + 1, state);
        (void)script->TakePauseEvents();
    }
    if (!commands.empty()) FUZZ_CHECK(script->Finished(commands.back().frame + 1));
    return 0;
}
