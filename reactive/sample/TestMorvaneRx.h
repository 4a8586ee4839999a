#pragma once
// Sample component showing the reactive core at work in a scene:
// left click: a log action through RunAction (runs at once, on the main thread);
// right click: a log action after `delaySeconds` of unscaled time;
// key "2": emits the sample subject (delivered on the calling thread);
// key "3": a wait token that a routine finishes after `finishSeconds`, with an
// unscaled `timeOutSeconds` time-out callback that logs "Wait TimeOut" or "Wt finished".
// `hp` is a reactive hit-point value; while the component lives each assignment
// logs "On Hp Changed: " and the new value.
// The public methods have no caller in the game; tests and the cheat console use them.

#include <atomic>
#include <memory>

#include "platform/core/Behaviour.h"
#include "reactive/CustomAwaiterWaitToken.h"
#include "reactive/IDisposable.h"
#include "reactive/Subject.h"
#include "reactive/WaitToken.h"
#include "reactive/variable/VariableRx.h"

namespace platform {
class ComponentRegistry;
}

namespace Morvane::RxSystem::Examples {

class TestMorvaneRx : public platform::Behaviour {
public:
    float delaySeconds = 1.0f;
    float finishSeconds = 5.0f;
    float timeOutSeconds = 3.0f;
    FloatRx hp;

    void Fields(platform::FieldVisitor& v) override {
        v("delaySeconds", delaySeconds);
        v("finishSeconds", finishSeconds);
        v("timeOutSeconds", timeOutSeconds);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The input actions, callable directly.
    void LeftClick();
    void RightClick();
    void EmitSubject();
    void StartTokenWithTimeOut();
    // Logs "Delay 3s done" after 3 s of scaled time.
    void DelayLog();
    // Ten background jobs emit the main-thread stress subject 100 times each;
    // once the last has run, "Stress received: 1000" is logged.
    void StressSubject();
    // Ten background jobs race to finish one token that an asynchronous
    // routine awaits: logs "Bắt đầu haha", then "đợi ok" on the main thread.
    void AwaitToken();

    int emitCount() const { return m_emitCount; }
    int stressReceived() const { return m_stressReceived->load(); }

private:
    Subject<int> m_subject{false};  // the one subject that delivers on the calling thread
    Subject<int> m_stressSubject;
    std::shared_ptr<std::atomic<int>> m_stressReceived = std::make_shared<std::atomic<int>>(0);
    DisposablePtr m_stressHandle;
    AsyncAction m_awaitRace;  // freed with the sample if its token never finishes
    int m_emitCount = 0;
};

void RegisterTestMorvaneRx(platform::ComponentRegistry& registry);

}  // namespace Morvane::RxSystem::Examples

namespace Morvane::RxSystem {
using Examples::RegisterTestMorvaneRx;
}
