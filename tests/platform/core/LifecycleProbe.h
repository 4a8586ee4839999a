/*
 * Gives the lifecycle tests a behaviour whose callbacks can be checked as an ordered list of
 * lines. All probes write to one static journal, so entries of different objects keep their
 * relative order, and a test must clear it before it starts.
 */
#pragma once
// A behaviour that records its callbacks as "label.Callback" in a shared journal.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace lifecycle {

// The static inside an inline function is one object for the whole program, whichever source file
// calls it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public platform::Behaviour {
public:
    std::string label = "probe";
    bool update = false;  // journal Update and LateUpdate too
    platform::Ref<Probe> other;

    // Lets scene documents set these fields by name, and cloning copy them.
    void Fields(platform::FieldVisitor& v) override {
        v("label", label);
        v("update", update);
        v("other", other);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (update) Note("Update");
    }
    void LateUpdate() override {
        if (update) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

// Must come before loading a scene that names "Probe".
inline void RegisterProbe(platform::Engine& engine) {
    engine.registry().Register<Probe>("Probe");
}

}  // namespace lifecycle
