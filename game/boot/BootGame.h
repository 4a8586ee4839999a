#pragma once
// The start-up sequence of the boot scene: brings the ad mediation SDK, the
// backend, analytics and remote configuration up in a fixed order behind the
// scene transitioner's loading window, prepares the player's saved data,
// reports the app open and loads the game scene "SandBox". Each step waits for
// the one before; only the remote-config fetch has a time limit (3 s), so a
// service that never answers keeps the boot on the loading screen. The step it
// is on is published through platform::WaitingOn, where the player's watchdog
// reads what a stuck boot waits for.
//
// Runs once per process, from its start to the game scene's load. Main thread.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class ComponentRegistry;
class SceneObject;
}  // namespace platform
namespace Morvane::SceneTransitionerSystem {
class SceneTransitioner;
}
namespace Morvane::AdsSystem {
class MediationAdsService;
}

class BootGame : public platform::Behaviour {
public:
    static constexpr const char* gameSceneName = "SandBox";
    // Seconds of real time the fake progress takes to (almost) fill the bar.
    static constexpr float fakeProgressSeconds = 7;

    // --- engine data ---
    platform::Ref<Morvane::SceneTransitionerSystem::SceneTransitioner> sceneTransitioner;
    platform::Ref<Morvane::AdsSystem::MediationAdsService> mediationAdsService;
    // Inactive objects activated 1 s of real time after the mediation step.
    std::vector<platform::Ref<platform::SceneObject>> listGameObjectEnableAfterAskATT;
    // The purchase manager's object, inactive until the saved data is ready.
    platform::Ref<platform::SceneObject> iapManager;
    // The attribution SDK's custom host; blank (or only white space) for none.
    std::string attributionCustomHost;
    // --- run time ---
    platform::RoutineHandle progressorRunningFakeCr;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // What the sequence waits on now ("BootGame: <step>"), empty before its
    // start and once the game scene's load has been asked for.
    const std::string& currentStep() const { return m_currentStep; }

protected:
    // The three parts of the last step; each one that throws is logged and
    // the next still runs, so the game scene always loads.
    virtual void InitUserData();
    virtual void EnableIAPManager();
    virtual void SomeAnalytics();

private:
    platform::Routine Timeline();
    platform::Routine Init();
    platform::Routine ShowUI();
    platform::Routine AskATT();
    platform::Routine ActiveListObjectAfterAskATT();
    platform::Routine InitAndWaitSdk();
    platform::Routine ProgressFake();
    void RunProgressFake();
    void StopProgressFake();
    void LoadGameScene();
    void SetStep(const std::string& step);
    void ClearStep();

    std::string m_currentStep;
};

namespace Game {
void RegisterBootTypes(platform::ComponentRegistry& registry);
}
