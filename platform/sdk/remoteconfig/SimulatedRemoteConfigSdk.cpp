/*
 * Moves configuration texts through three maps: m_server holds what a fetch would find, m_fetched
 * what the last successful fetch copied, and m_active what Keys and GetValue read. FetchAsync does
 * the first copy when its scripted answer is delivered, and ActivateAsync does the second, so a
 * new server value needs both calls in that order to become readable. m_pending, m_info and
 * m_lastSuccess track the fetches and are guarded by m_mutex together with the maps. The typed
 * reads of ConfigValue convert the stored text on each call.
 */
#include "platform/sdk/remoteconfig/SimulatedRemoteConfigSdk.h"

#include <chrono>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdk/SdkSlot.h"

namespace platform::sdk {

const char* ToString(LastFetchStatus s) {
    switch (s) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Success";
}

const char* ToString(FetchFailureReason r) {
    switch (r) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "Error";
}

// The match is exact and case-sensitive: "True" or "yes" throws.
bool ConfigValue::BooleanValue() const {
    if (m_text.empty() || m_text == "false" || m_text == "0") return false;
    if (m_text == "true" || m_text == "1") return true;
    throw std::invalid_argument("ConfigValue '" + m_text + "' is not a boolean");
}

std::int64_t ConfigValue::LongValue() const {
    if (m_text.empty()) return 0;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(m_text.c_str(), &end, 10);
    // The end check demands that the whole text was used: "12" passes, while "12abc" and "1.5"
    // stop early and throw.
    if (errno != 0 || end != m_text.c_str() + m_text.size())
        throw std::invalid_argument("ConfigValue '" + m_text + "' is not a long");
    return v;
}

double ConfigValue::DoubleValue() const {
    if (m_text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(m_text.c_str(), &end);
    // "1e3" reads as 1000, "1.5x" throws for the unused rest, and "1e999" throws because the
    // overflow sets errno.
    if (errno != 0 || end != m_text.c_str() + m_text.size())
        throw std::invalid_argument("ConfigValue '" + m_text + "' is not a double");
    return v;
}

namespace {

// Turns the value of an Ok script into the fetch record; null means a plain success. "Pending" is
// refused as a status, since only FetchAsync sets that one.
ConfigInfo ReadFetchInfo(const nlohmann::json& v) {
    ConfigInfo info;
    if (v.is_null()) return info;
    if (!v.is_object()) throw std::invalid_argument("a fetch answer must be a record");
    const std::string status = v.value("status", "Success");
    const std::string reason = v.value("reason", "Error");
    if (status == "Failure")
        info.lastFetchStatus = LastFetchStatus::Failure;
    else if (status != "Success")
        throw std::invalid_argument("unknown fetch status \"" + status + "\"");
    if (reason == "Invalid")
        info.lastFetchFailureReason = FetchFailureReason::Invalid;
    else if (reason == "Throttled")
        info.lastFetchFailureReason = FetchFailureReason::Throttled;
    else if (reason != "Error")
        throw std::invalid_argument("unknown fetch failure reason \"" + reason + "\"");
    return info;
}

}  // namespace

RemoteConfigSdk& RemoteConfigSdk::DefaultInstance() {
    return SdkSlot<RemoteConfigSdk>::Get(SimulatedRemoteConfigSdk::Get());
}
void RemoteConfigSdk::Install(std::shared_ptr<RemoteConfigSdk> sdk) {
    SdkSlot<RemoteConfigSdk>::Install(std::move(sdk));
}

SimulatedRemoteConfigSdk& SimulatedRemoteConfigSdk::Get() {
    static SimulatedRemoteConfigSdk sdk;
    return sdk;
}

// Gives seconds from an arbitrary origin, so only differences between two readings mean anything.
// It takes no lock itself, because FetchAsync calls it with m_mutex held.
double SimulatedRemoteConfigSdk::Now() const {
    if (m_clock) return m_clock();
    // Under the virtual clock the cache ages in virtual time, as every simulated wait does.
    if (const Engine* engine = Engine::Current(); engine && engine->options().clock == ClockMode::Virtual)
        return Time::realtimeSinceStartupAsDouble();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<std::string> SimulatedRemoteConfigSdk::Keys() {
    TakeOrThrow("Keys", {});
    std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    for (const auto& [k, v] : m_active) keys.push_back(k);
    return keys;
}

ConfigValue SimulatedRemoteConfigSdk::GetValue(const std::string& key) {
    TakeOrThrow("GetValue", {key});
    std::lock_guard lock(m_mutex);
    auto it = m_active.find(key);
    return it == m_active.end() ? ConfigValue() : ConfigValue(it->second);
}

Task SimulatedRemoteConfigSdk::FetchAsync(TimeSpan cacheExpiration) {
    const bool cached = [&] {
        std::lock_guard lock(m_mutex);
        // The comparison is strict: 30 seconds after a success an expiration of 60 seconds is
        // cached, but a zero expiration is not, even with no time elapsed. Without an earlier
        // success nothing is cached.
        return m_lastSuccess && (Now() - *m_lastSuccess) * TimeSpan::TicksPerSecond <
                                    static_cast<double>(cacheExpiration.Ticks());
    }();
    if (cached) {
        // Young enough: served from the cache without asking the server.
        Take("FetchAsync", {std::int64_t{cacheExpiration.Ticks()}});
        // The script that Take returned is dropped, so a scripted Throw or Fault has no effect on
        // a cached fetch. The fetch record and m_serverFetches stay as they were.
        TaskCompletionSource<> done;
        done.SetResult();
        return done.GetTask();
    }
    {
        std::lock_guard lock(m_mutex);
        ++m_pending;
        m_info.lastFetchStatus = LastFetchStatus::Pending;
    }
    // Closes one fetch in the record; nullopt stands for a failure without details. Failed fetches
    // are counted in m_serverFetches too, but leave m_fetched and m_lastSuccess alone, so the age
    // of the last success still decides about caching.
    auto finish = [this](std::optional<ConfigInfo> info) {
        std::lock_guard lock(m_mutex);
        --m_pending;
        ++m_serverFetches;
        ConfigInfo result = info.value_or(ConfigInfo{LastFetchStatus::Failure, FetchFailureReason::Error});
        if (result.lastFetchStatus == LastFetchStatus::Success) {
            // Copies the server values as they are at delivery, so a SetServerValues made while
            // the fetch was under way is included.
            m_fetched = m_server;
            m_lastSuccess = Now();
        }
        m_info = result;
        // With two fetches under way, the first to finish lowers m_pending from 2 to 1 and the
        // status still reads Pending; the second brings it to 0 and its own result shows.
        if (m_pending > 0) m_info.lastFetchStatus = LastFetchStatus::Pending;
    };
    CallScript script = Take("FetchAsync", {std::int64_t{cacheExpiration.Ticks()}});
    if (script.outcome.kind == OutcomeKind::Throw) {
        {
            std::lock_guard lock(m_mutex);
            // Undoes the increment above, because finish will not run for this call. The status
            // turns to Failure only if no other fetch is under way, and the call is not counted in
            // m_serverFetches.
            if (--m_pending == 0) m_info.lastFetchStatus = LastFetchStatus::Failure;
        }
        ThrowAtCall(script.outcome);
    }
    TaskCompletionSource<> done;
    // m_pending is never lowered for this call, so Info keeps saying Pending even after later
    // fetches succeed, until ResetState.
    if (script.outcome.kind == OutcomeKind::Never) return done.GetTask();  // stays Pending
    // Built before script.outcome is moved into the callback below.
    std::vector<std::exception_ptr> faults = Faults(script.outcome);
    // The record is updated before the caller's task ends, so a caller that
    // sees the end reads the new status.
    Deliver(script.delivery, [finish, done, faults, outcome = std::move(script.outcome)] {
        switch (outcome.kind) {
            case OutcomeKind::Ok:
                try {
                    // A record with status "Failure" still ends the task normally; only Info shows
                    // it. If ReadFetchInfo throws, finish has not yet run, so the catch closes the
                    // fetch and faults the task.
                    finish(ReadFetchInfo(outcome.value));
                    done.TrySetResult();
                } catch (...) {
                    finish(std::nullopt);
                    done.TrySetException(std::current_exception());
                }
                break;
            case OutcomeKind::Fault:
                finish(std::nullopt);
                done.TrySetException(faults);
                break;
            // Throw and Never returned earlier, so the outcome kinds left over end as a canceled
            // task and a recorded failure.
            default:
                finish(std::nullopt);
                done.TrySetCanceled();
                break;
        }
    });
    return done.GetTask();
}

ConfigInfo SimulatedRemoteConfigSdk::Info() {
    TakeOrThrow("Info", {});
    std::lock_guard lock(m_mutex);
    return m_info;
}

TaskOf<bool> SimulatedRemoteConfigSdk::ActivateAsync() {
    return AnswerTask<bool>("ActivateAsync", {}, [this](const nlohmann::json&) {
        std::lock_guard lock(m_mutex);
        // Compared before the copy, which would make the maps equal. A second activation without a
        // new fetch therefore gives false. The copy replaces the whole map, so keys gone from the
        // fetched values disappear.
        bool changed = m_active != m_fetched;
        m_active = m_fetched;
        return changed;
    });
}

void SimulatedRemoteConfigSdk::SetServerValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(m_mutex);
    m_server = std::move(values);
}

// Set the clock before the first fetch: m_lastSuccess is not converted, so a reading from another
// clock would give a meaningless age. An empty function returns to the engine's or the steady
// clock.
void SimulatedRemoteConfigSdk::SetClock(std::function<double()> seconds) {
    std::lock_guard lock(m_mutex);
    m_clock = std::move(seconds);
}

int SimulatedRemoteConfigSdk::serverFetchCount() const {
    std::lock_guard lock(m_mutex);
    return m_serverFetches;
}

void SimulatedRemoteConfigSdk::Configure(const nlohmann::json& settings) {
    if (!settings.contains("values")) return;
    const auto& values = settings["values"];
    if (!values.is_object()) throw std::invalid_argument("\"values\" must be a record");
    std::map<std::string, std::string> texts;
    // Values that are not strings are kept as their JSON text, so 5 becomes "5" and true becomes
    // "true", which the typed reads accept.
    for (auto it = values.begin(); it != values.end(); ++it)
        texts[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    SetServerValues(std::move(texts));
}

// Clearing m_lastSuccess makes the next FetchAsync go to the server. The clock is dropped too and
// must be set again after a reset.
void SimulatedRemoteConfigSdk::ResetState() {
    std::lock_guard lock(m_mutex);
    m_server.clear();
    m_fetched.clear();
    m_active.clear();
    m_info = {};
    m_pending = 0;
    m_serverFetches = 0;
    m_lastSuccess.reset();
    m_clock = nullptr;
}

}  // namespace platform::sdk
