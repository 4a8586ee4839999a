/*
 * Holds the scripted behaviour of one simulated SDK and hands it out call by call. Script,
 * SetDefault and ApplySettings fill the queues and defaults; Take records a call, runs its hook
 * and picks the answer, and the Answer methods turn that into a throw, silence or a delivery
 * through Deliver. One mutex guards the queues, defaults and hooks. It is not recursive, so hooks,
 * Configure and ResetState are called here with it released.
 */
#include "platform/sdk/SimulatedSdk.h"

#include <algorithm>

namespace platform::sdk {

namespace {
bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
std::string ListOf(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    return list;
}
}  // namespace

SimulatedSdk::SimulatedSdk(std::string name, std::vector<std::string> calls,
                           std::vector<std::string> settingKeys)
    : m_name(std::move(name)), m_calls(std::move(calls)), m_settingKeys(std::move(settingKeys)) {}

void SimulatedSdk::Script(const std::string& call, CallScript script) {
    std::lock_guard lock(m_mutex);
    m_queued[call].push_back(std::move(script));
}

void SimulatedSdk::SetDefault(const std::string& call, CallScript script) {
    std::lock_guard lock(m_mutex);
    m_defaults[call] = std::move(script);
}

void SimulatedSdk::SetCallHook(const std::string& call, std::function<void()> hook) {
    std::lock_guard lock(m_mutex);
    if (hook)
        m_hooks[call] = std::move(hook);
    else
        m_hooks.erase(call);
}

// The keys at this level are checked before anything changes, but calls are applied one at a time:
// a bad third entry leaves the first two in force. No lock is held here because Script and
// SetDefault take it themselves.
void SimulatedSdk::ApplySettings(const nlohmann::json& settings) {
    if (!settings.is_object()) throw std::invalid_argument(m_name + ": the settings must be a record");
    for (auto it = settings.begin(); it != settings.end(); ++it)
        if (it.key() != "calls" && !Listed(m_settingKeys, it.key())) {
            std::vector<std::string> known{"calls"};
            known.insert(known.end(), m_settingKeys.begin(), m_settingKeys.end());
            throw std::invalid_argument(m_name + ": unknown key \"" + it.key() +
                                        "\" (known: " + ListOf(known) + ")");
        }
    if (settings.contains("calls")) {
        const auto& calls = settings["calls"];
        if (!calls.is_object()) throw std::invalid_argument(m_name + ": \"calls\" must be a record");
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (!Listed(m_calls, it.key()))
                throw std::invalid_argument(m_name + ".calls: unknown call \"" + it.key() +
                                            "\" (known: " + ListOf(m_calls) + ")");
            try {
                // A list is queued behind the answers already waiting, so applying it twice queues
                // it twice; a single record replaces the standing default. An empty list changes
                // nothing.
                if (it.value().is_array()) {
                    for (const auto& one : it.value()) Script(it.key(), ParseCallScript(one));
                } else {
                    SetDefault(it.key(), ParseCallScript(it.value()));
                }
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument(m_name + "." + it.key() + ": " + e.what());
            }
        }
    }
    // Configure may throw other types, such as the JSON library's own exceptions; they become the
    // std::invalid_argument that callers of ApplySettings catch.
    try {
        Configure(settings);
    } catch (const std::exception& e) {
        throw std::invalid_argument(m_name + ": " + e.what());
    }
}

void SimulatedSdk::Reset() {
    {
        std::lock_guard lock(m_mutex);
        m_queued.clear();
        m_defaults.clear();
        m_hooks.clear();
    }
    // From here on the lock is released, so that an override of ResetState can take m_mutex for
    // the state it guards.
    m_recorder.Clear();
    ResetState();
}

std::exception_ptr SimulatedSdk::MakeException(const std::string& message) const {
    return std::make_exception_ptr(SdkException(message));
}

// With A and B queued and D as the default, four calls get A, B, D and D. With nothing set, the
// answer is Ok with a null value, inline.
CallScript SimulatedSdk::Take(const std::string& call, std::vector<Arg> args) {
    // The list is what settings are checked against: a call missing from it
    // could never be scripted from engine data.
    if (!Listed(m_calls, call))
        throw std::logic_error(m_name + ": the call \"" + call + "\" is not in the SDK's list");
    // Recorded before the hook runs, so a call held by its hook already shows in the recorder.
    m_recorder.Add({call, std::move(args)});
    // Copied under the lock and run without it, so SetCallHook can replace or remove the entry
    // while this copy is still running.
    std::function<void()> hook;
    {
        std::lock_guard lock(m_mutex);
        if (auto h = m_hooks.find(call); h != m_hooks.end()) hook = h->second;
    }
    if (hook) hook();  // outside the lock: it may wait for another thread's call
    // The answer is chosen only now, so a script queued by the hook, or while it waits, can answer
    // this same call.
    std::lock_guard lock(m_mutex);
    // A queue keeps its map entry after its last answer is taken, hence the check for empty.
    if (auto q = m_queued.find(call); q != m_queued.end() && !q->second.empty()) {
        CallScript s = std::move(q->second.front());
        q->second.pop_front();
        return s;
    }
    if (auto d = m_defaults.find(call); d != m_defaults.end()) return d->second;
    return {};
}

CallScript SimulatedSdk::TakeOrThrow(const std::string& call, std::vector<Arg> args) {
    CallScript script = Take(call, std::move(args));
    if (script.outcome.kind == OutcomeKind::Throw) ThrowAtCall(script.outcome);
    return script;
}

// Goes through the bool version with a reader that ignores its input, so no scripted value can
// fault the task.
Task SimulatedSdk::AnswerTask(const std::string& call, std::vector<Arg> args) {
    return AnswerTask<bool>(call, std::move(args), [](const nlohmann::json&) { return true; });
}

void SimulatedSdk::AnswerCallback(const std::string& call, std::vector<Arg> args,
                                  std::function<void(const Outcome&)> answer) {
    CallScript script = Take(call, std::move(args));
    if (script.outcome.kind == OutcomeKind::Throw) ThrowAtCall(script.outcome);
    // The call stays recorded and a queued script is used up, but `answer` is dropped without
    // being run.
    if (script.outcome.kind == OutcomeKind::Never) return;
    // The callback and the outcome move into the closure because it may run after this function
    // has returned.
    Deliver(script.delivery,
            [answer = std::move(answer), outcome = std::move(script.outcome)] { answer(outcome); });
}

// Gives one exception per message, in order, and an empty list for other outcome kinds. Each comes
// from MakeException, as in ThrowAtCall, so a derived SDK's own type shows up both in faulted
// tasks and at the call.
std::vector<std::exception_ptr> SimulatedSdk::Faults(const Outcome& outcome) const {
    std::vector<std::exception_ptr> out;
    if (outcome.kind != OutcomeKind::Fault) return out;
    for (const auto& m : outcome.faults) out.push_back(MakeException(m));
    return out;
}

void SimulatedSdk::ThrowAtCall(const Outcome& outcome) const {
    std::rethrow_exception(
        MakeException(outcome.faults.empty() ? "simulated failure" : outcome.faults.front()));
}

}  // namespace platform::sdk
