// What the player writes to standard error, as a user sees it: the stop line
// is the last line at every log level and counts the errors and warnings of
// the run; the colour markup is colour on a terminal and stays as logged in a
// pipe.

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "tests/support/TempAssets.h"

using namespace player;

namespace {

// Standard error on a pseudo-terminal or a pipe while it lives; Finish gives
// back what was written there. A thread drains it, so a long run never blocks.
class StandardErrorTo {
public:
    enum class Kind { Terminal, Pipe };

    explicit StandardErrorTo(Kind kind) {
        int writeEnd = -1;
        if (kind == Kind::Terminal) {
            // Raw, so that the terminal passes the bytes through as written.
            termios raw{};
            cfmakeraw(&raw);
            if (openpty(&m_readEnd, &writeEnd, nullptr, &raw, nullptr) != 0) ADD_FAILURE() << "no pty";
        } else {
            int ends[2];
            if (pipe(ends) != 0) ADD_FAILURE() << "no pipe";
            m_readEnd = ends[0];
            writeEnd = ends[1];
        }
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(writeEnd, STDERR_FILENO);
        close(writeEnd);
        m_reader = std::thread([this] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = read(m_readEnd, buffer, sizeof buffer);
                if (n <= 0) break;  // end of the pipe; EIO once the terminal's other side is closed
                m_text.append(buffer, static_cast<std::size_t>(n));
            }
        });
    }
    ~StandardErrorTo() {
        if (m_saved >= 0) Finish();
    }

    std::string Finish() {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
        m_reader.join();
        close(m_readEnd);
        return m_text;
    }

private:
    int m_readEnd = -1;
    int m_saved = -1;
    std::thread m_reader;
    std::string m_text;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

PlayerOptions Defaults(const testsupport::TempFolder& data) {
    PlayerOptions o;
    o.assets = "assets";  // tests run from the repository root
    o.dataFolder = data.str();
    o.scene = "Sample Boot";  // the sample scenes quit by themselves
    return o;
}

}  // namespace

namespace {

struct Counts {
    long long errors = 0;
    long long warnings = 0;
};

Counts CountsOf(const platform::LogCapture& log) {
    Counts counts;
    for (const platform::LogEntry& e : log.Entries()) {
        if (e.level == platform::LogLevel::Error || e.level == platform::LogLevel::Exception) ++counts.errors;
        if (e.level == platform::LogLevel::Warning) ++counts.warnings;
    }
    return counts;
}

TEST(PlayerOutput, TheStopLineFollowsTheTeardownAndCountsTheErrorsTheRunLogged) {
    // A backend whose dependency check faults: the run logs errors.
    testsupport::TempFolder data;
    const std::string faults = (data.path() / "faults.json").string();
    {
        std::ofstream(faults)
            << R"({"backend": {"calls": {"CheckAndFixDependenciesAsync": {"outcome": "fault",
            "faults": ["no play services"]}}}})";
    }
    PlayerOptions o = Defaults(data);
    o.sdkSettings = faults;
    platform::LogCapture log;
    ASSERT_EQ(RunPlayer(o), kExitOk);
    // What the run left running (the push token's delayed answer) has ended,
    // as it has by the time the process exits, and logged nothing after the stop line.
    platform::Task::WaitForAllIdle(std::chrono::seconds(2));
    const std::vector<platform::LogEntry> entries = log.Entries();
    ASSERT_FALSE(entries.empty());
    const Counts counts = CountsOf(log);
    EXPECT_GT(counts.errors, 0);
    EXPECT_EQ(entries.back().text,
              StopLine(165, "quit requested", "Sample Second", counts.errors, counts.warnings));
    EXPECT_EQ(entries.back().level, platform::LogLevel::Info);
    EXPECT_TRUE(log.Contains("[frame 165] second scene: OnDestroy"))
        << "a teardown line the stop line follows";
}

// A scene of its own: two behaviours that warn at their start, a probe that
// logs its teardown, and a quit after a tenth of a second.
constexpr const char* kWarningScene = R"({"objects": [
    {"id": 1, "name": "Probe", "components": [
        {"type": "SampleLifecycle", "fields": {"label": "probe"}},
        {"type": "SampleNavWalker", "fields": {}},
        {"type": "SampleQuitter", "fields": {"afterSeconds": 0.1}}]},
    {"id": 2, "name": "Walker", "components": [{"type": "SampleNavWalker", "fields": {}}]}]})";

class PlayerOutputAtLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(PlayerOutputAtLevel, TheStopLineIsTheLastLineAndCountsTheWarningsTheLevelHides) {
    testsupport::TempAssets assets;
    assets.Scene("Boot", kWarningScene);
    testsupport::TempFolder data;
    PlayerOptions o;
    o.assets = assets.root().string();
    o.dataFolder = data.str();
    o.logLevel = GetParam();

    platform::LogCapture log(false);
    StandardErrorTo pipe(StandardErrorTo::Kind::Pipe);
    EXPECT_EQ(RunPlayer(o), kExitOk);
    const std::vector<std::string> lines = Lines(pipe.Finish());
    const std::string stopLine = StopLine(7, "quit requested", "Boot", 0, 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[Info] " + stopLine);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().text, stopLine);
    // The level still hides what it hides.
    const bool infoShown = o.logLevel == "info";
    const bool warningsShown = o.logLevel != "error";
    EXPECT_EQ(log.Contains("[frame 7] probe: OnDestroy"), infoShown);
    EXPECT_EQ(log.Count("SampleNavWalker: needs an agent and a target"), warningsShown ? 2 : 0);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(log.Entries().size()));
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerOutputAtLevel, ::testing::Values("info", "warning", "error"));

TEST(PlayerOutput, OnATerminalTheMarkupIsColourAndInAPipeItStaysAsLogged) {
    const std::string logged = "<color=green>BackendManager init success</color>";
    std::string terminalText, pipeText;
    {
        testsupport::TempFolder data;
        platform::LogCapture log(false);
        StandardErrorTo terminal(StandardErrorTo::Kind::Terminal);
        EXPECT_EQ(RunPlayer(Defaults(data)), kExitOk);
        terminalText = terminal.Finish();
        // What the log's sinks receive keeps the markup either way.
        EXPECT_TRUE(log.Contains(logged));
    }
    {
        testsupport::TempFolder data;
        platform::LogCapture log(false);
        StandardErrorTo pipe(StandardErrorTo::Kind::Pipe);
        EXPECT_EQ(RunPlayer(Defaults(data)), kExitOk);
        pipeText = pipe.Finish();
    }
    EXPECT_NE(pipeText.find("[Info] " + logged + "\n"), std::string::npos);
    EXPECT_NE(terminalText.find("[Info] \x1b[32mBackendManager init success\x1b[0m\n"), std::string::npos);
    EXPECT_EQ(terminalText.find("<color="), std::string::npos);
    EXPECT_EQ(pipeText.find('\x1b'), std::string::npos);
}

}  // namespace
