/*
 * Sends each log entry to standard error and to the registered sinks, all through one process-wide
 * state. Write does the work: it counts the entry, drops it if below the minimum level, then
 * prints it and runs the sinks under a single lock, so entries from different threads come out
 * whole and in the same order everywhere. LogCapture is built on top as a sink that stores copies,
 * with its own lock for readers.
 */
#include "platform/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>

#include "platform/core/LogCounts.h"
#include "platform/core/LogMarkup.h"
#include "platform/core/Object.h"

namespace platform {
namespace {

// The mutex guards sinks and nextId and keeps output in order; the atomics are read without it, so
// a dropped entry costs no lock.
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    std::atomic<int> minimum{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> standardError{true};
    std::array<std::atomic<long long>, 4> counts{};
};

// Built on first use, so logging works even from another file's static initializer.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// The views cover whole string literals, so they end in a null character; Write relies on this
// when it passes data() to a %s format.
std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Unknown";
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    // Counted before the level filter: with the minimum at Warning (1), an Info entry (0) is
    // dropped below yet still raises its count.
    if (const auto index = static_cast<std::size_t>(level); index < s.counts.size())
        s.counts[index].fetch_add(1, std::memory_order_relaxed);
    if (static_cast<int>(level) < s.minimum.load(std::memory_order_relaxed)) return;
    LogEntry entry{level, std::string(text), context ? context->name() : std::string()};
    // Held until the last sink returns. std::mutex is not recursive, so a sink must not call
    // AddSink or RemoveSink either.
    std::lock_guard lock(s.mutex);
    if (s.standardError.load(std::memory_order_relaxed)) {
        // On a terminal the colour markup is shown as colour; a file or a pipe
        // (and every sink) gets the text as logged. Asked on every line:
        // standard error may be redirected while the process runs.
        std::string rendered;
        // Points at either string to avoid a copy; rendered is declared outside the if so that it
        // outlives the printing.
        const std::string* shown = &entry.text;
        if (isatty(STDERR_FILENO)) {
            rendered = RenderLogMarkupAsAnsi(entry.text);
            shown = &rendered;
        }
        if (entry.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), shown->c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(level).data(), shown->c_str(),
                         entry.context.c_str());
    }
    for (auto& [id, sink] : s.sinks) sink(entry);
}

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}
void Log::Exception(std::string_view text, const Object* context) {
    Write(LogLevel::Exception, text, context);
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = static_cast<int>(level);
}
long long LoggedCount(LogLevel level) {
    const auto index = static_cast<std::size_t>(level);
    return index < State().counts.size() ? State().counts[index].load(std::memory_order_relaxed) : 0;
}
void Log::SetStandardErrorEnabled(bool enabled) {
    State().standardError = enabled;
}

int Log::AddSink(LogSink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused, so removing an old id again cannot hit a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

// Waits for a Write in progress, so once this returns the sink is no longer running and will not
// be called again.
void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

// The old setting is read before silencing, so the destructor can put it back. Nested captures
// must end in reverse order for the first setting to return.
LogCapture::LogCapture(bool silenceStandardError) : m_restoreStandardError(State().standardError.load()) {
    if (silenceStandardError) Log::SetStandardErrorEnabled(false);
    // Runs with the log's lock held and then takes m_mutex; code holding m_mutex must therefore
    // not log, or the two locks could deadlock.
    m_sinkId = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // Must come before the members are destroyed, as the sink writes to them through this.
    Log::RemoveSink(m_sinkId);
    Log::SetStandardErrorEnabled(m_restoreStandardError);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (auto& e : m_entries) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (auto& e : m_entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    // Takes no lock here, because Count locks the same non-recursive mutex.
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    // One entry must match both: after Info "a" and Error "b", asking for Error "a" gives false.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) { return e.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    // The sink stays registered, so later entries are still collected.
    m_entries.clear();
}

}  // namespace platform
