/*
 * Exercises the reactive core from one scene component: Start subscribes, Update turns clicks and
 * keys into actions, and OnDestroy ends the one subscription that is not tied to the component's
 * life. Emissions are numbered in a loop, each taking its number from the count that the subject's
 * own observer raises. The stress and await runs cross threads, with background jobs that emit or
 * finish a token. Start must have run before StressSubject, or no observer counts the emissions.
 */
#include "reactive/sample/TestMorvaneRx.h"

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/values/NumberText.h"
#include "reactive/CustomAwaiterWaitToken.h"
#include "reactive/MorvaneRx.h"
#include "reactive/SubscribeExtension.h"

namespace Morvane::RxSystem::Examples {

namespace {

// The token is taken by value, so the routine keeps it alive through the wait after the caller has
// let go of it.
platform::Routine FinishAfter(std::shared_ptr<WaitToken<>> token, float seconds) {
    co_yield platform::WaitForSeconds{seconds};
    token->SetResult();
}

// The await hands back the token, not a value, so its outcome is asked for afterwards; a token
// that ends without a result logs nothing more.
AsyncAction AwaitRace(std::shared_ptr<WaitToken<>> token) {
    platform::Log::Info("Bắt đầu haha");
    std::shared_ptr<WaitToken<>> done = co_await token;
    if (done->HasResulted()) platform::Log::Info("đợi ok");
}

}  // namespace

void TestMorvaneRx::Start() {
    SubscribeUntilDestroy(
        m_subject,
        [this](int value) {
            ++m_emitCount;
            platform::Log::Info("Subject emitted " + std::to_string(value));
        },
        this);
    SubscribeOnceUntilDestroy(
        m_subject, [](int value) { platform::Log::Info("Subject first emission " + std::to_string(value)); },
        this);
    hp.SubscribeUntilDestroy(
        [](const float& value) { platform::Log::Info("On Hp Changed: " + platform::FormatFloatG7(value)); },
        this);
    // The observer captures the shared counter and not the component, so counting never touches
    // the component's memory. This plain subscription has to be kept and disposed by hand.
    auto received = m_stressReceived;
    m_stressHandle = Subscribe(m_stressSubject, [received](int) { received->fetch_add(1); });
}

void TestMorvaneRx::Update() {
    platform::Input& input = platform::Input::Current();
    if (input.GetMouseButtonDown(0)) LeftClick();
    if (input.GetMouseButtonDown(1)) RightClick();
    if (input.GetKeyDown("2")) EmitSubject();
    if (input.GetKeyDown("3")) StartTokenWithTimeOut();
}

void TestMorvaneRx::OnDestroy() {
    // The handle is still null when Start never ran.
    if (m_stressHandle) m_stressHandle->Dispose();
}

void TestMorvaneRx::LeftClick() {
    MorvaneRx::RunAction([] { platform::Log::Info("RunAction on main thread"); });
}

void TestMorvaneRx::RightClick() {
    MorvaneRx::RunActionDelayUnscaledTime([] { platform::Log::Info("RunActionDelay done"); }, delaySeconds);
}

void TestMorvaneRx::EmitSubject() {
    // Delivery happens on this thread, so the observer has raised m_emitCount before Emit returns:
    // the first call emits 1 and leaves the count at 1, the next emits 2.
    m_subject.Emit(m_emitCount + 1);
}

void TestMorvaneRx::StartTokenWithTimeOut() {
    auto token = WaitToken<>::Create();
    StartRoutine(FinishAfter(token, finishSeconds));
    // With the defaults, 3 s against a finish after 5 s, the token is normally still unfinished
    // here and "Wait TimeOut" is logged.
    token->OnFinishTimeOutUnscaledTime(
        [](WaitToken<>& t) { platform::Log::Info(t.IsFinished() ? "Wt finished" : "Wait TimeOut"); },
        timeOutSeconds);
}

void TestMorvaneRx::DelayLog() {
    MorvaneRx::RunActionDelayScaledTime([] { platform::Log::Info("Delay 3s done"); }, 3.0f);
}

void TestMorvaneRx::StressSubject() {
    constexpr int kJobs = 10;
    constexpr int kEmits = 100;
    auto remaining = std::make_shared<std::atomic<int>>(kJobs);
    auto received = m_stressReceived;
    // The subject lives on this component, so the jobs are waited for here:
    // they only hand their emissions over, which is quick.
    Subject<int>* subject = &m_stressSubject;
    std::vector<platform::Task> jobs;
    for (int j = 0; j < kJobs; ++j)
        jobs.push_back(platform::Task::Run([subject, remaining, received] {
            for (int i = 0; i < kEmits; ++i) subject->Emit(i);
            // fetch_sub returns the count before the subtraction, so exactly one job, the last of
            // the ten, sees 1 and queues the report.
            if (remaining->fetch_sub(1) == 1)
                // Queued behind every emission the jobs handed over.
                MorvaneRx::RunAction([received] {
                    platform::Log::Info("Stress received: " + std::to_string(received->load()));
                });
        }));
    for (auto& job : jobs) job.Wait();
}

void TestMorvaneRx::AwaitToken() {
    auto token = WaitToken<>::Create();
    m_awaitRace = AwaitRace(token);
    // These jobs are not waited for: each holds its own reference to the token and touches nothing
    // of the component.
    for (int j = 0; j < 10; ++j)
        // One wins; the others log "WaitToken finished, cannot set result!".
        platform::Task::Run([token] { token->SetResult(); });
}

void RegisterTestMorvaneRx(platform::ComponentRegistry& registry) {
    registry.Register<TestMorvaneRx>("TestMorvaneRx");
    registry.Method<TestMorvaneRx>("DelayLog", &TestMorvaneRx::DelayLog);
    registry.Method<TestMorvaneRx>("StressSubject", &TestMorvaneRx::StressSubject);
    registry.Method<TestMorvaneRx>("AwaitToken", &TestMorvaneRx::AwaitToken);
}

}  // namespace Morvane::RxSystem::Examples
