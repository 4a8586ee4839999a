#pragma once
// The engine log: four levels, an optional context object, thread-safe.
// The player writes it to standard error; tests capture it to assert on exact texts.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context;  // name of the context object, empty when none
};

// A sink receives every entry at or above the log's minimum level. Sinks run on
// the thread that logged, under the log's lock: they must not log themselves.
using LogSink = std::function<void(const LogEntry&)>;

class Log {
public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Exception(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Entries below this level are dropped. Default: Info.
    static void SetMinimumLevel(LogLevel level);
    // Standard error output on or off (on by default).
    static void SetStandardErrorEnabled(bool enabled);
    // Adds a sink; returns an id for RemoveSink.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);
};

// Collects every entry logged while it lives, for tests. Thread-safe.
class LogCapture {
public:
    explicit LogCapture(bool silenceStandardError = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    // True when some entry's text equals `text` exactly.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    // Number of entries whose text equals `text` exactly.
    int Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
    int m_sinkId;
    bool m_restoreStandardError;
};

}  // namespace platform
