#pragma once
// Sample engine-data types for the loader's tests and its fuzz target: a
// behaviour with a field of every kind (values, lists, records, references,
// assets, an editor-set event with two callable methods) and a table asset.
// Header only and free of the test framework, so the fuzz build can use it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace testsupport::enginedata {

enum class Mode { Off, Slow, Fast };

struct Row {
    std::string id;
    int count = 0;
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("count", count);
    }
};

struct Table : platform::Asset {
    std::vector<Row> rows;
    void Fields(platform::FieldVisitor& v) override { v("rows", rows); }
};

struct Everything : platform::Behaviour {
    bool flag = false;
    int number = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    platform::Vector3 point{0};
    platform::Color tint;
    Mode mode = Mode::Off;
    std::vector<float> values;
    std::vector<Row> rows;
    platform::Ref<platform::SceneObject> target;
    platform::Ref<Everything> peer;
    platform::Ref<Table> table;
    platform::Ref<platform::SceneObject> prefab;
    platform::Event<> clicked;
    int calls = 0;        // Hit calls
    std::string lastArg;  // the last argument of Say

    void Fields(platform::FieldVisitor& v) override {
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
    void Hit() { ++calls; }
    void Say(const std::string& s) { lastArg = s; }
};

// Registers "Everything" with its methods "Hit" and "Say", and "Table".
inline void RegisterSampleTypes(platform::Engine& e) {
    e.registry().Register<Everything>("Everything");
    e.registry().Method<Everything>("Hit", &Everything::Hit);
    e.registry().Method<Everything>("Say", &Everything::Say);
    e.registry().Register<Table>("Table");
}

}  // namespace testsupport::enginedata

template <>
struct platform::EnumNames<testsupport::enginedata::Mode> {
    static constexpr std::array names{"Off", "Slow", "Fast"};
};
