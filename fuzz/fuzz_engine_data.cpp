// The engine-data loader: any document either builds its objects or throws
// EngineDataError (and leaves nothing behind), never a crash. The objects may
// use the built-in components and one with a field of every kind; asset
// references resolve against the tree's own assets.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/EngineData.h"
#include "platform/core/Log.h"
#include "tests/support/EngineDataSample.h"

using namespace platform;
using namespace testsupport::enginedata;

namespace {

Engine& TheEngine() {
    static Engine* engine = [] {
        auto* e = new Engine(EngineOptions{MORVANE_SOURCE_ASSETS});
        RegisterSampleTypes(*e);
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = TheEngine();
    LogCapture quiet;  // errors are expected; keep them off the fuzzer's output
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const nlohmann::json document = ParseEngineData(text, "fuzz.json");
        BuiltObjects built =
            BuildObjects(document, "fuzz.json", engine.registry(), engine.resources(), false);
    } catch (const EngineDataError&) {
    }
    return 0;
}
