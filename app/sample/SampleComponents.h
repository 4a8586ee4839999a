#pragma once
// Components of the sample scenes that show the engine at work until the game
// exists: the lifecycle, a routine with real-time waits, a scene change, input
// from the script, and a clean quit.

#include <string>

#include "framework/scene/SceneTransitioner.h"
#include "platform/core/Behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace player {

// Logs its lifecycle callbacks.
class SampleLifecycle : public platform::Behaviour {
public:
    std::string label = "sample";
    void Fields(platform::FieldVisitor& v) override { v("label", label); }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

// Waits on real time, then loads the next scene (none: stays), behind the
// scene transitioner's loading window when one is set.
class SampleTimeline : public platform::Behaviour {
public:
    float waitSeconds = 0.5f;
    std::string nextScene;
    platform::Ref<Morvane::SceneTransitionerSystem::SceneTransitioner> transitioner;
    void Fields(platform::FieldVisitor& v) override {
        v("waitSeconds", waitSeconds);
        v("nextScene", nextScene);
        v("transitioner", transitioner);
    }
    void Start() override;

private:
    platform::Routine Timeline(float seconds, std::string next);
};

// Logs touches and keys as they arrive from the input source.
class SampleInputLogger : public platform::Behaviour {
public:
    void Update() override;
};

// Asks the application to quit after some seconds of real time.
class SampleQuitter : public platform::Behaviour {
public:
    float afterSeconds = 1.0f;
    void Fields(platform::FieldVisitor& v) override { v("afterSeconds", afterSeconds); }
    void Start() override;

private:
    platform::Routine QuitTimeline(float seconds);
};

// Moves its object across loads.
class SampleKeepAcrossLoads : public platform::Behaviour {
public:
    void Awake() override;
};

// "[frame N] ", the prefix of the samples' log lines.
std::string FrameTag();

// The sample scenes' types, those of SamplePlatformComponents.h included.
void RegisterSampleTypes(platform::ComponentRegistry& registry);

}  // namespace player
