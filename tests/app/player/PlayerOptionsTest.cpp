// The player's flags: good values are taken, every bad one ends with status 2
// and one error line that names the flag.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Player.h"
#include "app/PlayerOptions.h"
#include "platform/core/Log.h"
#include "tests/support/TempAssets.h"

using namespace player;

namespace {

// Sends command lines through ParsePlayerOptions and checks which part of the result is filled:
// the options for good flags, or an exit code and, for bad flags, a message. Parse puts a program
// name before the given words, as a real command line has it. Words splits a line into such words,
// so that the test which starts the built program can compare its error output with the message
// the parser gives in this process. The last test hands its options to RunPlayer instead, because
// a record file that cannot be written is refused there.
ParsedOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "player");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change after this loop;
    // the program name is inserted first for that reason. No null pointer closes the array, so the
    // count alone marks its end.
    for (std::string& a : args) argv.push_back(a.data());
    return ParsePlayerOptions(static_cast<int>(argv.size()), argv.data());
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Splits at white space and knows nothing of quotes. A command line that needs quoting would
    // be split differently here than by the shell.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// One bad command line, without the program name, and the whole message it must give, without the
// level tag.
struct BadFlag {
    std::vector<std::string> args;
    std::string line;
    // GoogleTest finds this function through the argument's type and prints the flags, not the raw
    // bytes of the struct, when a case fails.
    friend void PrintTo(const BadFlag& c, std::ostream* os) {
        for (const auto& a : c.args) *os << a << ' ';
    }
};

class PlayerBadFlags : public ::testing::TestWithParam<BadFlag> {};

// The same text must arrive in two places: in the parse result, for the caller, and in the log as
// its one error.
TEST_P(PlayerBadFlags, EndWithStatusTwoAndOneLineNamingTheFlag) {
    platform::LogCapture log;
    ParsedOptions parsed = Parse(GetParam().args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, kExitBadArguments);
    EXPECT_EQ(parsed.message, GetParam().line);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{GetParam().line});
    // Counts entries of all levels, so a warning or a usage hint logged beside the error would
    // fail here.
    EXPECT_EQ(log.Entries().size(), 1u);
}

// The message up to the quoted value, shared by several cases. The upper bound is 2^63 - 1, the
// largest signed 64-bit number.
constexpr const char* kFramesLine =
    "Player: --frames: expected a whole number of frames from 0 to 9223372036854775807, got ";
// Here the bound is 2^64 - 1, as the seed is unsigned and uses all 64 bits.
constexpr const char* kSeedLine =
    "Player: --seed: expected a whole number from 0 to 18446744073709551615, got ";

// Some cases fix rules that are easy to lose. 18446744073709551616 is one above the largest seed
// and must be refused, not wrapped to 0. In "--frames --seed 3" the flag takes the next word as
// its value even though it looks like a flag; a value is missing only at the end of the line or
// after a bare "=". "--frames=3 --frames 4" counts as a repeat, so both spellings are one flag.
// 2026-02-30 has the right shape but is no real day.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerBadFlags,
    ::testing::Values(
        BadFlag{{"--frames", "x"},
                "Player: --frames: expected a whole number of frames from 0 to "
                "9223372036854775807, got \"x\""},
        BadFlag{{"--frames", "99999999999999999999"},
                "Player: --frames: expected a whole number of frames from 0 to 9223372036854775807, got "
                "\"99999999999999999999\""},
        BadFlag{{"--frames", "-1"}, std::string(kFramesLine) + "\"-1\""},
        BadFlag{{"--frames", "1.5"}, std::string(kFramesLine) + "\"1.5\""},
        BadFlag{{"--frames"}, "Player: --frames: a value is missing"},
        BadFlag{{"--frames", "--seed", "3"}, std::string(kFramesLine) + "\"--seed\""},
        BadFlag{{"--seed", "abc"}, std::string(kSeedLine) + "\"abc\""},
        BadFlag{{"--seed", "-3"}, std::string(kSeedLine) + "\"-3\""},
        BadFlag{{"--seed", "18446744073709551616"}, std::string(kSeedLine) + "\"18446744073709551616\""},
        BadFlag{{"--seed", "1", "--seed", "2"}, "Player: --seed given more than once"},
        BadFlag{{"--frames=3", "--frames", "4"}, "Player: --frames given more than once"},
        BadFlag{{"--foo"}, "Player: unknown flag --foo"}, BadFlag{{"-q"}, "Player: unknown flag -q"},
        BadFlag{{"extra"}, "Player: unexpected argument \"extra\""},
        BadFlag{{"--fps", "0"},
                "Player: --fps: expected a whole number of frames a second from 1 to 1000, got \"0\""},
        BadFlag{{"--fps", "1001"},
                "Player: --fps: expected a whole number of frames a second from 1 to 1000, got \"1001\""},
        BadFlag{{"--seconds", "nan"},
                "Player: --seconds: expected a number of seconds, 0 or more, got \"nan\""},
        BadFlag{{"--seconds", "inf"},
                "Player: --seconds: expected a number of seconds, 0 or more, got \"inf\""},
        BadFlag{{"--seconds", "-0.5"},
                "Player: --seconds: expected a number of seconds, 0 or more, got \"-0.5\""},
        BadFlag{{"--clock", "wall"}, "Player: --clock: expected virtual or real, got \"wall\""},
        BadFlag{{"--log-level", "debug"},
                "Player: --log-level: expected info, warning or error, got \"debug\""},
        BadFlag{{"--reachability", "wifi"},
                "Player: --reachability: expected none, carrier or lan, got \"wifi\""},
        BadFlag{{"--sdk-settings", "/no/such/file.json"},
                "Player: --sdk-settings: expected an existing file, got \"/no/such/file.json\""},
        BadFlag{{"--scene="}, "Player: --scene: a value is missing"},
        BadFlag{{"--date", "2026-02-30"},
                "Player: --date: expected a date and time YYYY-MM-DDTHH:MM:SSZ or a date YYYY-MM-DD, got "
                "\"2026-02-30\""},
        BadFlag{{"--date", "2026-01-01 10:00"},
                "Player: --date: expected a date and time YYYY-MM-DDTHH:MM:SSZ or a date YYYY-MM-DD, got "
                "\"2026-01-01 10:00\""},
        BadFlag{{"--clock", "real", "--date", "2026-01-01"},
                "Player: --date: only the virtual clock follows a start date"},
        BadFlag{{"--hash-every", "0"},
                "Player: --hash-every: expected a whole number of frames from 1 to 9223372036854775807, got "
                "\"0\""},
        BadFlag{{"--hash-every", "ten"},
                "Player: --hash-every: expected a whole number of frames from 1 to 9223372036854775807, got "
                "\"ten\""},
        BadFlag{{"--autopilot", "--autopilot"}, "Player: --autopilot given more than once"},
        BadFlag{{"--autopilot", "--autopilot-lose", "0"},
                "Player: --autopilot-lose: expected a level number from 1 to 2147483647, got \"0\""},
        BadFlag{{"--autopilot", "--autopilot-levels", "ten"},
                "Player: --autopilot-levels: expected a level number from 1 to 2147483647, got \"ten\""},
        BadFlag{{"--autopilot-lose", "3"}, "Player: --autopilot-lose: only with --autopilot"}));

// Starts the built program through the shell, so the status and the standard error are those of a
// real process and not of a call in this one.
TEST(PlayerOptions, ThePlayerProgramEndsWithStatusTwoAndWritesOnlyThatLine) {
    testsupport::TempFolder folder;
    const std::string err = (folder.path() / "err.txt").string();
    for (const char* args : {"--frames x", "--seed -3", "--seed 1 --seed 2", "--nope", "--frames"}) {
        // The single quotes keep paths with spaces whole. The redirection empties the file at each
        // start, so it holds the output of one run.
        const std::string command =
            std::string("'") + MORVANE_PLAYER_BINARY + "' " + args + " 2>'" + err + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only
        // after a normal exit, so this must hold before the next check.
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), kExitBadArguments) << args;
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        // Compares the whole text, so an extra line on standard error fails too. The log puts the
        // "[Error] " tag in front; the message itself carries none.
        EXPECT_EQ(text.str(), "[Error] " + Parse(Words(args)).message + "\n") << args;
    }
}

// Mixes the two spellings, "--flag value" and "--flag=value", and takes frames and seed at the top
// of their ranges, where a narrower type or a signed seed would fail.
TEST(PlayerOptions, GoodValuesAreTaken) {
    ParsedOptions parsed =
        Parse({"--frames", "9223372036854775807", "--seed=18446744073709551615", "--fps", "30", "--seconds",
               "2.5", "--clock", "virtual", "--date", "2031-07-04T12:30:05Z", "--hash-every", "60",
               "--record-input", "out.txt", "--log-level", "warning"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    const PlayerOptions& o = *parsed.options;
    EXPECT_EQ(o.maxFrames, 9223372036854775807);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.frameRate, 30);
    // 2.5 has an exact binary form, so the doubles can be compared for equality.
    EXPECT_EQ(o.maxSeconds, 2.5);
    EXPECT_EQ(o.date, platform::DateTime(2031, 7, 4, 12, 30, 5));
    // The Z at the end of the text makes the date UTC; the kind is checked apart from the date's
    // value.
    EXPECT_EQ(o.date.Kind(), platform::DateTimeKind::Utc);
    EXPECT_EQ(o.hashEvery, 60);
    EXPECT_EQ(o.recordInput, "out.txt");
    EXPECT_EQ(o.logLevel, "warning");
    EXPECT_FALSE(o.autopilot);

    // The two level flags are accepted here because --autopilot stands beside them; without it
    // --autopilot-lose is an error.
    ParsedOptions autopilot = Parse({"--autopilot", "--autopilot-lose", "3", "--autopilot-levels", "10"});
    ASSERT_TRUE(autopilot.options) << autopilot.message;
    EXPECT_TRUE(autopilot.options->autopilot);
    EXPECT_EQ(autopilot.options->autopilotLose, 3);
    EXPECT_EQ(autopilot.options->autopilotLevels, 10);

    // With no flags the start date is a fixed day, so a run does not depend on the day it is made.
    // A hashEvery of 0 can come only from this default, since the flag itself refuses 0.
    ParsedOptions defaults = Parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->date, platform::DateTime(2026, 1, 1));
    EXPECT_EQ(defaults.options->hashEvery, 0);
    EXPECT_EQ(defaults.options->maxFrames, 0);
    EXPECT_EQ(defaults.options->scene, "Boot");
    // A date without a time is accepted too and equals the DateTime built from year, month and day
    // alone.
    EXPECT_EQ(Parse({"--date", "2027-03-09"}).options->date, platform::DateTime(2027, 3, 9));
}

// Help leaves the options empty just as an error does, so a caller must tell the two apart by the
// exit code.
TEST(PlayerOptions, HelpEndsWithStatusZero) {
    platform::LogCapture log;
    // The help text is printed during the parse, so the capture has to start before it.
    testing::internal::CaptureStdout();
    ParsedOptions parsed = Parse({"--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_NE(help.find("--hash-every"), std::string::npos);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(PlayerOptions, AnInputRecordThatCannotBeWrittenIsABadArgumentBeforeTheRun) {
    testsupport::TempFolder data;
    platform::LogCapture log;
    PlayerOptions o;
    o.assets = "assets";
    o.dataFolder = data.str();
    // Opening a file for writing does not create its parent folder, so this path fails whatever
    // the user's rights are.
    o.recordInput = (data.path() / "no-folder" / "record.txt").string();
    EXPECT_EQ(RunPlayer(o), kExitBadArguments);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"Player: --record-input: cannot write \"" + o.recordInput + "\""});
    // The player's opening line for a run must be absent, which shows that the record file is
    // tried before the run begins.
    EXPECT_FALSE(
        log.Contains("Player: assets \"assets\", first scene \"Boot\", data \"" + o.dataFolder + "\""));
}

}  // namespace
