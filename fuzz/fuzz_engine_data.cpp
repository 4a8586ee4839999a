// The engine-data loader: any document either builds its objects or throws
// EngineDataError (and leaves nothing behind), never a crash. The objects may
// use the built-in components and one with a field of every kind; asset
// references resolve against the tree's own assets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineData.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

enum class Mode { Off, Slow, Fast };

struct Row {
    std::string id;
    int count = 0;
    void Fields(FieldVisitor& v) {
        v("id", id);
        v("count", count);
    }
};

struct Table : Asset {
    std::vector<Row> rows;
    void Fields(FieldVisitor& v) override { v("rows", rows); }
};

struct Everything : Behaviour {
    bool flag = false;
    int number = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Vector3 point{0};
    Color tint;
    Mode mode = Mode::Off;
    std::vector<float> values;
    std::vector<Row> rows;
    Ref<SceneObject> target;
    Ref<Everything> peer;
    Ref<Table> table;
    Ref<SceneObject> prefab;
    Event<> clicked;

    void Fields(FieldVisitor& v) override {
        v("flag", flag);
        v("number", number);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("point", point);
        v("tint", tint);
        v("mode", mode);
        v("values", values);
        v("rows", rows);
        v("target", target);
        v("peer", peer);
        v("table", table);
        v("prefab", prefab);
        v("clicked", clicked);
    }
    void Hit() {}
    void Say(const std::string&) {}
};

}  // namespace

template <>
struct platform::EnumNames<Mode> {
    static constexpr std::array names{"Off", "Slow", "Fast"};
};

namespace {

Engine& TheEngine() {
    static Engine* engine = [] {
        auto* e = new Engine(EngineOptions{MORVANE_SOURCE_ASSETS});
        e->registry().Register<Everything>("Everything");
        e->registry().Method<Everything>("Hit", &Everything::Hit);
        e->registry().Method<Everything>("Say", &Everything::Say);
        e->registry().Register<Table>("Table");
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
