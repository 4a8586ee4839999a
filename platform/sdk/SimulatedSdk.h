#pragma once
// The base of every simulated SDK: per call name, a queue of scripted answers
// (used once each, in order) and a standing default (used when the queue is
// empty; Ok inline unless set); the recorder of every call; hooks that hold a
// call; a reset. Thread-safe.
//
//   sim.Script("FetchAsync", {Outcome::Fault({"offline"}), Delivery::AfterFrames(3)});
//   ... the next FetchAsync answers with that fault three frames later ...
//   EXPECT_EQ(sim.recorder().Calls("FetchAsync")[0].args, (std::vector<Arg>{...}));

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Tasks.h"
#include "platform/sdk/SdkCallRecorder.h"
#include "platform/sdk/SdkDelivery.h"
#include "platform/sdk/SdkScript.h"

namespace platform::sdk {

class SimulatedSdk {
public:
    // `calls`: every call name the SDK answers (the names settings may script);
    // `settingKeys`: the keys of its own settings beside "calls" (Configure).
    SimulatedSdk(std::string name, std::vector<std::string> calls, std::vector<std::string> settingKeys = {});
    virtual ~SimulatedSdk() = default;
    SimulatedSdk(const SimulatedSdk&) = delete;
    SimulatedSdk& operator=(const SimulatedSdk&) = delete;

    const std::string& sdkName() const { return m_name; }
    // Queues an answer for the next call of that name.
    void Script(const std::string& call, CallScript script);
    // The answer to every call of that name whose queue is empty.
    void SetDefault(const std::string& call, CallScript script);
    // Reads engine data: {"calls": {"Name": script or [scripts]}} plus the
    // SDK's own settings (Configure). Throws std::invalid_argument naming the
    // key for an unknown key or call name or a bad value.
    void ApplySettings(const nlohmann::json& settings);
    // Runs `hook` on the calling thread each time a call of that name is made,
    // once it is recorded and before it is answered or has any effect; a test
    // holds a call there to force an ordering of threads. nullptr removes it.
    void SetCallHook(const std::string& call, std::function<void()> hook);
    SdkCallRecorder& recorder() { return m_recorder; }
    const SdkCallRecorder& recorder() const { return m_recorder; }
    // Forgets scripts, defaults, records and the SDK's own state.
    void Reset();

protected:
    // The SDK's own settings beside "calls"; the default ignores them.
    virtual void Configure(const nlohmann::json& settings) { (void)settings; }
    virtual void ResetState() {}
    // The exception of one fault message; SDKs with an exception type of their own override it.
    virtual std::exception_ptr MakeException(const std::string& message) const;

    // Records the call and takes its answer.
    CallScript Take(const std::string& call, std::vector<Arg> args);
    // The same for a call answered at once: a scripted Throw throws here.
    CallScript TakeOrThrow(const std::string& call, std::vector<Arg> args);
    // The whole answer of a call that returns a task: records, throws at the
    // call for a Throw, and otherwise completes the task as delivered; `read`
    // turns the Ok value into T (an exception from it faults the task).
    template <class T>
    TaskOf<T> AnswerTask(const std::string& call, std::vector<Arg> args,
                         std::function<T(const nlohmann::json&)> read);
    Task AnswerTask(const std::string& call, std::vector<Arg> args);
    // For callback-style calls: records, throws at the call for a Throw, drops a
    // Never, and otherwise runs `answer` with the outcome as delivered.
    void AnswerCallback(const std::string& call, std::vector<Arg> args,
                        std::function<void(const Outcome&)> answer);
    std::vector<std::exception_ptr> Faults(const Outcome& outcome) const;
    void ThrowAtCall(const Outcome& outcome) const;

    mutable std::mutex m_mutex;  // guards the subclass's state too

private:
    std::string m_name;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_settingKeys;
    std::map<std::string, std::deque<CallScript>> m_queued;
    std::map<std::string, CallScript> m_defaults;
    std::map<std::string, std::function<void()>> m_hooks;
    SdkCallRecorder m_recorder;
};

template <class T>
TaskOf<T> SimulatedSdk::AnswerTask(const std::string& call, std::vector<Arg> args,
                                   std::function<T(const nlohmann::json&)> read) {
    CallScript script = Take(call, std::move(args));
    if (script.outcome.kind == OutcomeKind::Throw) ThrowAtCall(script.outcome);
    TaskCompletionSource<T> source;
    if (script.outcome.kind == OutcomeKind::Never) return source.GetTask();
    std::vector<std::exception_ptr> faults = Faults(script.outcome);
    Deliver(script.delivery, [source, outcome = std::move(script.outcome), faults, read] {
        switch (outcome.kind) {
            case OutcomeKind::Ok:
                try {
                    source.TrySetResult(read(outcome.value));
                } catch (...) {
                    source.TrySetException(std::current_exception());
                }
                break;
            case OutcomeKind::Fault:
                source.TrySetException(faults);
                break;
            default:
                source.TrySetCanceled();
                break;
        }
    });
    return source.GetTask();
}

}  // namespace platform::sdk
