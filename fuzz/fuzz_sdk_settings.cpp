// The simulated SDK settings reader (the player's --sdk-settings file): any
// text is read and checked, or refused with a reason (std::invalid_argument
// naming the key for a bad setting), never a crash or another exception.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/sdk/SimulatedSdks.h"

using platform::sdk::SimulatedSdks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json settings;
    std::string error;
    if (!SimulatedSdks::ParseSettings(text, settings, &error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(settings.is_object());
    try {
        SimulatedSdks::CheckSettings(settings);
    } catch (const std::invalid_argument& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    return 0;
}
