#include "platform/sdk/SimulatedSdk.h"

namespace platform::sdk {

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

void SimulatedSdk::ApplySettings(const nlohmann::json& settings) {
    if (!settings.is_object()) throw std::invalid_argument(m_name + ": the settings must be a record");
    if (settings.contains("calls")) {
        const auto& calls = settings["calls"];
        if (!calls.is_object()) throw std::invalid_argument(m_name + ": \"calls\" must be a record");
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            try {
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
    m_recorder.Clear();
    ResetState();
}

std::exception_ptr SimulatedSdk::MakeException(const std::string& message) const {
    return std::make_exception_ptr(SdkException(message));
}

CallScript SimulatedSdk::Take(const std::string& call, std::vector<Arg> args) {
    m_recorder.Add({call, std::move(args)});
    std::function<void()> hook;
    {
        std::lock_guard lock(m_mutex);
        if (auto h = m_hooks.find(call); h != m_hooks.end()) hook = h->second;
    }
    if (hook) hook();  // outside the lock: it may wait for another thread's call
    std::lock_guard lock(m_mutex);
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

Task SimulatedSdk::AnswerTask(const std::string& call, std::vector<Arg> args) {
    return AnswerTask<bool>(call, std::move(args), [](const nlohmann::json&) { return true; });
}

void SimulatedSdk::AnswerCallback(const std::string& call, std::vector<Arg> args,
                                  std::function<void(const Outcome&)> answer) {
    CallScript script = Take(call, std::move(args));
    if (script.outcome.kind == OutcomeKind::Throw) ThrowAtCall(script.outcome);
    if (script.outcome.kind == OutcomeKind::Never) return;
    Deliver(script.delivery,
            [answer = std::move(answer), outcome = std::move(script.outcome)] { answer(outcome); });
}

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
